/*
 * Plays parsed script commands against a running World by looking each name up in a table of
 * CommandEntry records that the constructor fills. Run makes two passes: one checks every
 * command's name, argument count and words, and the other runs them, so a misspelt line is
 * reported before the game is touched. Commands act by injecting pointer, key and text input and
 * then calling Frame, which moves the wall clock and the world by one fixed step. Bad commands
 * throw ScriptFailure, which ends the script, while CheckFailed only counts and lets it go on. The
 * flags stopped_ and closed_ end the run early, and Close shuts the game down once, whichever path
 * led there.
 */
#include "app/script_runner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/app_options.h"
#include "engine/audio/audio_device.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/render/camera.h"
#include "engine/render/capture.h"
#include "engine/render/png.h"
#include "engine/render/sprite_renderer.h"
#include "engine/shell/shell.h"
#include "engine/storage/file_writer.h"
#include "engine/storage/prefs.h"
#include "engine/ui/ui.h"

namespace bs::app {

namespace {

// Being noreturn lets callers use a pointer or optional straight after a failed test has been sent
// here, as ObjectAt does with its object. The exception is caught in Run, which adds the line
// number.
[[noreturn]] void Fail(const std::string& what) { throw ScriptFailure(what); }

Vec2 CentreOf(const Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

/// Key names of the script to the names the desktop reports.
std::optional<std::string> DesktopKeyName(const std::string& k) {
  // A single character is settled here and does not reach the name list: "a" becomes "A", "7"
  // stays as it is, and "-" is refused. A lone "F" is therefore the letter, not the start of a
  // function key.
  if (k.size() == 1) {
    const char c = k[0];
    if (c >= 'a' && c <= 'z') return std::string(1, static_cast<char>(c - 'a' + 'A'));
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return k;
    return std::nullopt;
  }
  // The phone's back button arrives from SDL as "AC Back".
  if (k == "Back") return std::string("AC Back");
  // An alias, so that "key Enter" takes the same path as "key Return", including the submit that
  // the key command sends for that name.
  if (k == "Enter") return std::string("Return");
  static const char* const kNamed[] = {"Escape", "Return", "Space", "Backspace", "Tab", "Delete",
                                       "Up", "Down", "Left", "Right", "Home", "End", "AC Back"};
  for (const char* n : kNamed)
    if (k == n) return k;
  if (k.size() >= 2 && k[0] == 'F') {
    int n = 0;
    // The whole rest of the word must be a number from 1 to 12. "F12" parses as 12 and passes,
    // "F13" is out of range, and "F1x" fails because parsing stops before the end.
    const auto [end, ec] = std::from_chars(k.data() + 1, k.data() + k.size(), n);
    if (ec == std::errc() && end == k.data() + k.size() && n >= 1 && n <= 12) return k;
  }
  return std::nullopt;
}

/// The text an object shows: an input field's text, its own label, else the
/// first label beneath it.
std::optional<std::string> TextOf(GameObject& go) {
  // The input field is asked first, so what has been typed into it wins over labels on the same
  // object or beneath it.
  if (auto* f = go.GetComponent<InputField>()) return f->text();
  if (auto* t = go.GetComponent<Text>()) return t->text;
  if (auto* t = go.GetComponentInChildren<Text>(true)) return t->text;
  return std::nullopt;
}

double NumberArg(const ScriptCommand& c, std::size_t index) {
  // at() throws when the word is missing, but Run compares the argument count with minArgs before
  // it calls a check or the command, so built-in commands ask only for words that are there.
  std::string s = c.args.at(index);
  const std::string shown = s;
  // std::from_chars does not accept a leading plus, yet "clock +30" is the documented form, so the
  // sign is dropped before parsing. The untouched word is kept in shown for the message.
  if (!s.empty() && s[0] == '+') s.erase(0, 1);
  double v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // Parsing must use up the whole word: "1.5x" stops at the x and is refused. The isfinite test is
  // needed because from_chars also reads "inf" and "nan", which would break the frame counts
  // worked out from the value.
  if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v))
    Fail(c.name + ": " + Quoted(shown) + " is not a number");
  return v;
}

/// A check that the words at `indices` are numbers (the last one, when
/// `lastNotNegative`, also at least 0).
std::function<void(const ScriptCommand&)> Numbers(std::vector<std::size_t> indices, bool lastNotNegative) {
  // The returned check holds its own copy of the list, because it sits in the command table long
  // after this call has returned. With {1, 2, 3} and lastNotNegative, as drag uses it, words 1 and
  // 2 may be negative offsets and only word 3, the seconds, must be 0 or more.
  return [indices, lastNotNegative](const ScriptCommand& c) {
    for (std::size_t i : indices) {
      const double v = NumberArg(c, i);
      if (lastNotNegative && i == indices.back() && v < 0) Fail(c.name + ": " + c.args[i] + " cannot be negative");
    }
  };
}

}  // namespace

// The world is held by reference and must outlive the runner. The built-in commands are registered
// here, so a later AddCommand with the same name replaces a built-in one. Recording is switched on
// before any command can run, since "expect opened" and the state dump read the recorded
// addresses.
ScriptRunner::ScriptRunner(World& world, GameHooks hooks, RunnerSettings settings)
    : world_(world), hooks_(std::move(hooks)), settings_(std::move(settings)) {
  SetRecordAddresses(true);
  RegisterBuiltins();
}

void ScriptRunner::AddCommand(const std::string& name, CommandEntry entry) { commands_[name] = std::move(entry); }

// CheckFailed and Run write their messages here. The stream in settings_ is not owned and must
// stay valid as long as the runner is used.
std::ostream& ScriptRunner::out() const { return settings_.messages ? *settings_.messages : std::cerr; }

// ---- frames ----

void ScriptRunner::MoveClock(double seconds) { WallClock::Advance(seconds); }

// The wall clock moves before the world steps, so code run by the step already sees the new time.
// Once afterFrame has returned false, stopped_ stays set and further calls do nothing, which lets
// a command that is halfway through several frames finish without moving the game.
void ScriptRunner::Frame() {
  if (stopped_) return;
  WallClock::AdvanceFrame(settings_.step);
  world_.Step(settings_.step, settings_.step);
  if (settings_.afterFrame && !settings_.afterFrame()) stopped_ = true;
}

void ScriptRunner::Advance(double seconds) {
  // Rounds to the nearest whole frame. With a step of 1/60 s, 0.5 s is 30 frames, 0.02 s (1.2
  // frames) is one, and 0.005 s (0.3) is none, so a very short wait may not move the game at all.
  const long frames = std::lround(seconds / settings_.step);
  for (long i = 0; i < frames && !stopped_; ++i) Frame();
}

std::string ScriptRunner::SceneName() const {
  // The game's own idea of its scene wins when a hook is given. The until-scene and expect
  // commands and the state dump all ask here, so they agree on the name.
  if (hooks_.sceneName) return hooks_.sceneName();
  return world_.activeScene();
}

// Does not throw, so the command that calls it must return by itself. The count is turned into the
// exit status at the end of Run.
void ScriptRunner::CheckFailed(const ScriptCommand& c, const std::string& what) {
  ++failed_;
  out() << "expect failed: line " << c.line << ": " << what << std::endl;
  LogWarning("script: expect failed: line " + std::to_string(c.line) + ": " + what);
}

// ---- pointer ----

Vec2 ScriptRunner::ReferenceToScreen(Vec2 ref) const {
  const Vec2 s = world_.screenSize();
  // Each axis has its own scale and no offset is added, so the same formula serves for positions
  // and for distances such as DX DY of a drag. In a 1920 x 1080 window the point (640, 360)
  // becomes (960, 540).
  return {ref.x * s.x / kReferenceSize.x, ref.y * s.y / kReferenceSize.y};
}

// The position is remembered because PointerUp takes none. held_ is what tap, tap-at, press, drag
// and release consult to refuse a second press or a release without one.
void ScriptRunner::PointerDown(Vec2 screen) {
  pointer_ = screen;
  held_ = true;
  world_.input().InjectPointerDown(screen);
}

// Leaves held_ alone, so move-to works with the finger up or down. The release that follows a move
// happens at the new position.
void ScriptRunner::PointerMove(Vec2 screen) {
  pointer_ = screen;
  world_.input().InjectPointerMove(screen);
}

void ScriptRunner::PointerUp() {
  held_ = false;
  world_.input().InjectPointerUp(pointer_);
}

std::optional<Rect> ScriptRunner::ScreenRectOf(GameObject& go) const {
  // An object on a canvas already knows its screen rectangle. Anything else lives in the world and
  // needs the main camera to place it, so without a camera there is no answer.
  if (auto* rt = go.GetComponent<RectTransform>(); rt && rt->canvas()) return rt->ScreenRect();
  Camera* cam = Camera::Main(world_);
  if (!cam) return std::nullopt;
  // A figure made of parts (a boy, a prop) is tapped at the middle of all its
  // visible sprites; a sprite of its own wins.
  std::vector<SpriteRenderer*> sprites;
  if (auto* own = go.GetComponent<SpriteRenderer>(); own && own->sprite) {
    sprites.push_back(own);
  } else {
    for (auto* s : go.GetComponentsInChildren<SpriteRenderer>(false))
      if (s->sprite && s->isActiveAndEnabled()) sprites.push_back(s);
  }
  std::optional<Rect> box;
  for (auto* s : sprites) {
    Vec2 c[4];
    // Sprites that give no corners are left out. If none of them gives any, the result stays empty
    // and the touch commands report that there is nothing to touch.
    if (!s->WorldCorners(c)) continue;
    std::array<Vec2, 4> px;
    // All four corners are projected and their bounds taken, so a turned sprite still gets an
    // upright box that encloses it.
    for (int i = 0; i < 4; ++i) px[i] = cam->WorldToScreen(Vec3(c[i]));
    const Rect r = BoundsOf(px);
    if (!box) {
      box = r;
    } else {
      // Grows the box to cover both rectangles. The right and bottom edges are compared, not the
      // widths: {0, 0, 10, 10} joined with {5, 5, 10, 10} gives edges at 15 and so {0, 0, 15, 15}.
      const float x0 = std::min(box->x, r.x), y0 = std::min(box->y, r.y);
      const float x1 = std::max(box->x + box->width, r.x + r.width);
      const float y1 = std::max(box->y + box->height, r.y + r.height);
      box = Rect{x0, y0, x1 - x0, y1 - y0};
    }
  }
  return box;
}

// For commands that cannot work without the object: a missing one ends the script. The expect
// command looks objects up itself, because there a missing one is only a failed check.
GameObject& ScriptRunner::ObjectAt(const ScriptCommand& c, const std::string& path) const {
  GameObject* go = world_.FindByPath(path);
  if (!go) Fail(c.name + ": no object at " + path + " (state lists every path)");
  return *go;
}

double ScriptRunner::Number(const ScriptCommand& c, std::size_t index) const { return NumberArg(c, index); }

void ScriptRunner::WriteFile(const ScriptCommand& c, const std::string& path, const std::string& bytes) const {
  // The error code keeps create_directories from throwing. It is not looked at here, because the
  // outcome that counts is whether ReplaceFile can write the file, and its reason goes into the
  // message.
  std::error_code ec;
  const std::filesystem::path p(path);
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
  // A reader never sees half a file.
  if (std::string why; !ReplaceFile(path, bytes, &why)) Fail(c.name + ": " + why);
}

// ---- state ----

nlohmann::json ScriptRunner::State() {
  using nlohmann::json;
  json s = json::object();
  s["scene"] = SceneName();
  s["time"] = world_.time().time;
  s["frame"] = world_.time().frameCount;
  s["now"] = WallClock::Now().Format();

  json prefs = json::object();
  for (const PrefEntry& e : Prefs::Shared().AllEntries())
    prefs[e.key] = e.isInt ? json(e.intValue) : json(e.textValue);
  s["prefs"] = std::move(prefs);

  // These keys are set to null up front, so they are in the dump even when the describe hook gives
  // them no value or there is no hook.
  s["wardrobe"] = nullptr;
  s["currentDress"] = nullptr;
  json audio = {{"music", nullptr}, {"sounds", json::array()}};
  // The audio service is optional. Without it the dump keeps music as null and sounds as an empty
  // list.
  if (auto* dev = world_.FindService<AudioDevice>()) {
    const std::string music = dev->currentMusic();
    std::vector<std::string> playing = dev->Playing();
    if (!music.empty()) {
      audio["music"] = music;
      // The music is reported under its own key, so it is taken off the list of sounds when it
      // comes first there. Only that one entry goes; a later one with the same name stays.
      if (!playing.empty() && playing.front() == music) playing.erase(playing.begin());
    }
    audio["sounds"] = playing;
  }
  s["audio"] = std::move(audio);

  json objects = json::array();
  for (GameObject* go : world_.AllObjects(true)) {
    json o = json::object();
    json fields = json::array();
    for (const auto& comp : go->components()) {
      if (!comp->IsAlive()) continue;
      // A component writes straight into the object's own entry, while its template fields go into
      // a separate record under "components". Path and active are set after this loop, so a
      // component cannot replace them.
      comp->DescribeState(o);
      // The declared template fields, in the template's own form.
      json f = ComponentRegistry::Get().DumpFields(*comp);
      // Tested before the type is added, because with the type in it the record would no longer be
      // empty. Components without declared fields thus get no record.
      if (f.empty()) continue;
      f["type"] = comp->TypeName();
      fields.push_back(std::move(f));
    }
    if (!fields.empty()) o["components"] = std::move(fields);
    o["path"] = go->transform().Path();
    o["active"] = go->activeInHierarchy();
    objects.push_back(std::move(o));
  }
  s["objects"] = std::move(objects);
  s["opened"] = OpenedAddresses();
  s["log"] = RecentLogLines(200);
  // Runs last, when the other keys are already in place.
  if (hooks_.describe) hooks_.describe(s);
  return s;
}

// ---- running ----

int ScriptRunner::RunText(std::string_view text) { return Run(ParseScript(text)); }
int ScriptRunner::RunFile(const std::string& path) { return Run(ParseScriptFile(path)); }

// Returns one status for the whole script. A script error outranks failed checks, and the game is
// closed even when the text could not be split or a line was refused. Since closed_ and failed_
// are not reset, a runner is good for one script.
int ScriptRunner::Run(const ParsedScript& script) {
  int status = kExitOk;
  // Setting status is what ends both loops below, as each tests it before going on.
  auto scriptError = [&](int line, const std::string& what) {
    const std::string msg = Describe(ScriptError{line, what});
    out() << "script error: " << msg << std::endl;
    LogError("script: " + msg);
    status = kExitUsage;
  };

  if (script.error) {
    scriptError(script.error->line, script.error->message);
  } else {
    // Check every line first: a typo at the end should not cost a whole run.
    for (std::size_t i = 0; i < script.commands.size() && status == kExitOk; ++i) {
      const ScriptCommand& c = script.commands[i];
      auto it = commands_.find(c.name);
      if (it == commands_.end()) {
        scriptError(c.line, "unknown command " + Quoted(c.name));
        break;
      }
      const CommandEntry& entry = it->second;
      const int n = static_cast<int>(c.args.size());
      // The count is settled before entry.check is called, so a check may index the words up to
      // minArgs without testing. A maxArgs of -1 switches the upper limit off.
      if (n < entry.minArgs || (entry.maxArgs >= 0 && n > entry.maxArgs)) {
        scriptError(c.line, "usage: " + entry.usage);
        break;
      }
      if (entry.check) {
        try {
          entry.check(c);
        } catch (const ScriptFailure& f) {
          scriptError(c.line, f.what());
          break;
        }
      }
      if (c.name == "quit" && i + 1 < script.commands.size()) {
        scriptError(script.commands[i + 1].line, "nothing can follow quit");
        break;
      }
    }
    // Ends at the first script error, when the window has been closed, or after quit, which sets
    // closed_ through Close.
    for (std::size_t i = 0; i < script.commands.size() && status == kExitOk && !stopped_ && !closed_; ++i) {
      const ScriptCommand& c = script.commands[i];
      try {
        // A command acts between frames as an event would: a scene change or
        // destruction it causes waits until it returns.
        DispatchScope scope;
        commands_.at(c.name).run(*this, c);
      } catch (const ScriptFailure& f) {
        // Must come before the std::exception handler, because ScriptFailure derives from it and
        // would otherwise be reported as an error of the game.
        scriptError(c.line, f.what());
      } catch (const std::exception& e) {
        scriptError(c.line, std::string("the game stopped with an error: ") + e.what());
      }
    }
    // Applies even if the window closed during the last command. An earlier script error keeps its
    // own message.
    if (stopped_ && status == kExitOk) scriptError(0, "the window was closed before the script ended");
  }
  Close();
  // Only a run without a script error is downgraded here, so status 2 is kept even when checks
  // failed as well.
  if (status == kExitOk && failed_ > 0) status = kExitCheckFailed;
  return status;
}

void ScriptRunner::Close() {
  if (closed_) return;
  // Set before the game is closed, so a second call returns at once. That happens after quit, when
  // Run calls Close again at its end.
  closed_ = true;
  if (settings_.closeGame)
    settings_.closeGame(world_);
  else
    world_.Clear();
}

// ---- the built-in commands ----

void ScriptRunner::RegisterBuiltins() {
  using C = const ScriptCommand&;
  using R = ScriptRunner&;

  AddCommand("wait", {1, 1, "wait SECONDS", [](R r, C c) {
                        const double s = r.Number(c, 0);
                        if (s < 0) Fail("wait: seconds cannot be negative");
                        r.Advance(s);
                      }, Numbers({0}, true)});

  AddCommand("until-scene", {2, 2, "until-scene NAME SECONDS", [](R r, C c) {
                               const std::string& name = c.args[0];
                               const double s = r.Number(c, 1);
                               if (s < 0) Fail("until-scene: seconds cannot be negative");
                               // The scene is looked at before the first frame and again after
                               // each one. With 0 seconds frames is 0, so there is a single look
                               // and no frame; with 1 second there are up to 60 frames and 61
                               // looks.
                               const long frames = std::lround(s / r.settings_.step);
                               for (long i = 0;; ++i) {
                                 if (r.SceneName() == name) return;
                                 if (i >= frames || r.stopped_) break;
                                 r.Frame();
                               }
                               r.CheckFailed(c, "until-scene " + name + ": not reached within " + c.args[1] +
                                                    " s (scene is " + Quoted(r.SceneName()) + ")");
                             }, Numbers({1}, true)});

  // Finds where a player would touch the object and ends the script if it is missing, inactive or
  // without a rectangle. Only a point is passed on, not the object.
  auto centreOf = [](R r, C c, const std::string& path) {
    GameObject& go = r.ObjectAt(c, path);
    if (!go.activeInHierarchy()) Fail(c.name + ": " + path + " is inactive, so a player cannot touch it");
    const auto rect = r.ScreenRectOf(go);
    if (!rect) Fail(c.name + ": " + path + " has nothing on screen to touch");
    return CentreOf(*rect);
  };
  // Reads two neighbouring words, so X is at index i and Y at i + 1.
  auto pointAt = [](R r, C c, std::size_t i) {
    return r.ReferenceToScreen({static_cast<float>(r.Number(c, i)), static_cast<float>(r.Number(c, i + 1))});
  };
  // All pointer commands share one finger. A new press while it is down would lose the first one's
  // release, so it is an error.
  auto mustBeUp = [](R r, C c) {
    if (r.held_) Fail(c.name + ": the finger is still down (release first)");
  };

  AddCommand("tap", {1, 1, "tap PATH", [centreOf, mustBeUp](R r, C c) {
                       mustBeUp(r, c);
                       r.PointerDown(centreOf(r, c, c.args[0]));
                       // A frame between press and release lets the game see them as two separate
                       // events, and the frame after the release lets it react before the next
                       // command starts.
                       r.Frame();
                       r.PointerUp();
                       r.Frame();
                     }});
  AddCommand("tap-at", {2, 2, "tap-at X Y", [pointAt, mustBeUp](R r, C c) {
                          mustBeUp(r, c);
                          r.PointerDown(pointAt(r, c, 0));
                          r.Frame();
                          r.PointerUp();
                          r.Frame();
                        }, Numbers({0, 1}, false)});
  AddCommand("press", {1, 1, "press PATH", [centreOf, mustBeUp](R r, C c) {
                         mustBeUp(r, c);
                         r.PointerDown(centreOf(r, c, c.args[0]));
                         r.Frame();
                       }});
  AddCommand("move-to", {2, 2, "move-to X Y", [pointAt](R r, C c) {
                           r.PointerMove(pointAt(r, c, 0));
                           r.Frame();
                         }, Numbers({0, 1}, false)});
  // Has no check before the start, since whether a finger is down depends on the commands that ran
  // earlier.
  AddCommand("release", {0, 0, "release", [](R r, C c) {
                           if (!r.held_) Fail(c.name + ": no finger is down (press first)");
                           r.PointerUp();
                           r.Frame();
                         }});
  AddCommand("drag", {4, 4, "drag PATH DX DY SECONDS", [centreOf, mustBeUp](R r, C c) {
                        mustBeUp(r, c);
                        const Vec2 from = centreOf(r, c, c.args[0]);
                        const Vec2 d = r.ReferenceToScreen(
                            {static_cast<float>(r.Number(c, 1)), static_cast<float>(r.Number(c, 2))});
                        const double s = r.Number(c, 3);
                        if (s < 0) Fail("drag: seconds cannot be negative");
                        // At least one step, so that a drag of 0 seconds still moves and t is not
                        // divided by zero. A drag of 0.1 s takes 6 move frames, and with the press
                        // and release frames 8 in all.
                        const long steps = std::max(1L, std::lround(s / r.settings_.step));
                        r.PointerDown(from);
                        r.Frame();
                        for (long k = 1; k <= steps; ++k) {
                          // Starts at k = 1 because the press already covered the start point. The
                          // last step has t = 1, which lands exactly on the target before the
                          // release.
                          const float t = static_cast<float>(k) / static_cast<float>(steps);
                          r.PointerMove({from.x + d.x * t, from.y + d.y * t});
                          r.Frame();
                        }
                        r.PointerUp();
                        r.Frame();
                      }, Numbers({1, 2, 3}, true)});

  AddCommand("type", {1, 1, "type TEXT", [](R r, C c) {
                        InputField* field = nullptr;
                        // The field is looked up only to prove that something has the focus; the
                        // text itself goes in through the shared input. Without this test it could
                        // be typed to nobody and the script would not notice.
                        for (auto* f : r.world_.FindComponents<InputField>())
                          if (f->isFocused()) field = f;
                        if (!field) Fail("type: no input field has the focus (tap one first)");
                        Input& in = r.world_.input();
                        in.InjectText(c.args[0]);
                        // Gives the game a frame with the text before Return and the submit
                        // arrive, and the key is then held for one frame before it is let go.
                        r.Frame();
                        in.InjectKey("Return", true);
                        in.InjectSubmit();
                        r.Frame();
                        in.InjectKey("Return", false);
                        r.Frame();
                      }});

  AddCommand("key", {1, 1, "key NAME (Escape, Return, Back, Space, a..z, 0..9, F1..F12)", [](R r, C c) {
                       const auto name = DesktopKeyName(c.args[0]);
                       if (!name) Fail("key: unknown key " + Quoted(c.args[0]));
                       Input& in = r.world_.input();
                       in.InjectKey(*name, true);
                       // The desktop also ends a text edit on Return.
                       if (*name == "Return") in.InjectSubmit();
                       r.Frame();
                       in.InjectKey(*name, false);
                       r.Frame();
                     }, [](C c) {
                       // The same test as in the command, made before the script starts, so an
                       // unknown key name is found without playing up to it.
                       if (!DesktopKeyName(c.args[0])) Fail("key: unknown key " + Quoted(c.args[0]));
                     }});

  AddCommand("clock", {1, 1, "clock +SECONDS", [](R r, C c) {
                         const double s = r.Number(c, 0);
                         if (s < 0) Fail("clock: the wall clock only moves forward");
                         // Moves only the wall clock. No frame runs, so the game first sees the
                         // jump at the next command that steps it.
                         r.MoveClock(s);
                       }, Numbers({0}, true)});

  AddCommand("pref", {2, 2, "pref KEY VALUE", [](R, C c) {
                        // A whole number is stored as an int, anything else as text, as the game stores them.
                        const std::string& v = c.args[1];
                        long long n = 0;
                        const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
                        // Only a word that is a number to its end and fits 32 bits counts as an
                        // int: "12" is stored as an int, while "12a", "+5" and "3000000000" are
                        // stored as text.
                        const bool isInt = !v.empty() && ec == std::errc() && end == v.data() + v.size() &&
                                           n >= INT32_MIN && n <= INT32_MAX;
                        if (!Prefs::Shared().IsOpen()) Fail("pref: the preferences store is not open");
                        if (isInt)
                          Prefs::Shared().SetInt(c.args[0], static_cast<int>(n));
                        else
                          Prefs::Shared().SetString(c.args[0], v);
                      }});

  AddCommand("shot", {1, 1, "shot FILE.png", [](R r, C c) {
                        // Stepping the world does not draw it, so the current frame is drawn here
                        // before it is captured. No game time passes.
                        if (r.settings_.drawNow)
                          r.settings_.drawNow();
                        else
                          r.world_.Draw();
                        const Image img = CaptureScreen(r.world_);
                        if (img.empty()) Fail("shot: there is no frame to capture (no renderer)");
                        const auto png = EncodePng(img);
                        if (png.empty()) Fail("shot: the frame could not be encoded");
                        r.WriteFile(c, c.args[0], std::string(png.begin(), png.end()));
                      }});

  AddCommand("state", {1, 1, "state FILE.json", [](R r, C c) {
                         r.WriteFile(c, c.args[0], r.State().dump(2) + "\n");
                       }});

  // Static, so the lambda below can use it without a capture and it is still there when the table
  // calls that lambda later.
  static const std::string kExpectUsage =
      "expect scene NAME | active PATH | inactive PATH | absent PATH | text PATH TEXT | pref KEY VALUE | opened COUNT"
      " | state /JSON/POINTER VALUE";
  // The table can only say two or three words, but the exact number depends on the first one:
  // "expect scene NAME" has two, "expect text PATH TEXT" three. It serves both as the check before
  // the start and as a guard in the command itself.
  auto expectForm = [](C c) {
    const std::string& what = c.args.at(0);
    const bool known = what == "scene" || what == "active" || what == "inactive" || what == "absent" ||
                       what == "text" || what == "pref" || what == "opened" || what == "state";
    const std::size_t want = (what == "text" || what == "pref" || what == "state") ? 3u : 2u;
    if (!known || c.args.size() != want) Fail("usage: " + kExpectUsage);
  };
  AddCommand("expect", {2, 3, kExpectUsage,
                        [expectForm](R r, C c) {
                          expectForm(c);
                          const std::string& what = c.args[0];
                          const std::string& a = c.args[1];
                          if (what == "scene") {
                            const std::string now = r.SceneName();
                            if (now != a) r.CheckFailed(c, "scene is " + Quoted(now) + ", expected " + Quoted(a));
                            return;
                          }
                          if (what == "opened") {
                            // The count is compared as text, so "expect opened 2" holds for two
                            // addresses but "02" would not match.
                            const std::string have = std::to_string(OpenedAddresses().size());
                            if (have != a)
                              r.CheckFailed(c, have + " addresses opened, expected " + a);
                            return;
                          }
                          if (what == "state") {
                            // A value of the state dump: texts compare as they are, anything else as JSON.
                            nlohmann::json::json_pointer ptr;
                            try {
                              ptr = nlohmann::json::json_pointer(a);
                            } catch (const nlohmann::json::exception&) {
                              // A malformed pointer is a mistake in the script rather than in the
                              // game, so it ends the run instead of counting as a failed check.
                              Fail("expect state: \"" + a + "\" is not a JSON pointer (/wardrobe/0/dressNum)");
                            }
                            const nlohmann::json state = r.State();
                            const std::string& want = c.args[2];
                            if (!state.contains(ptr)) {
                              // The word "absent" as the expected value makes a missing entry the
                              // wanted result.
                              if (want != "absent") r.CheckFailed(c, "state has no " + a + ", expected " + Quoted(want));
                              return;
                            }
                            const nlohmann::json& v = state.at(ptr);
                            // Strings lose their JSON quotes, so "expect state /scene NAME" needs
                            // none. Other values use their JSON form, such as 120, true or null.
                            const std::string have = v.is_string() ? v.get<std::string>() : v.dump();
                            if (have != want) r.CheckFailed(c, "state " + a + " is " + Quoted(have) + ", expected " + Quoted(want));
                            return;
                          }
                          if (what == "pref") {
                            const std::string& value = c.args[2];
                            for (const PrefEntry& e : Prefs::Shared().AllEntries()) {
                              if (e.key != a) continue;
                              // An int is turned into text first, so a stored 7 matches "7" but
                              // not "07".
                              const std::string have = e.isInt ? std::to_string(e.intValue) : e.textValue;
                              if (have != value)
                                r.CheckFailed(c, "pref " + a + " is " + Quoted(have) + ", expected " + Quoted(value));
                              return;
                            }
                            // An absent key reads 0 or empty, as the game sees it.
                            if (value != "0" && !value.empty())
                              r.CheckFailed(c, "pref " + a + " is not set, expected " + Quoted(value));
                            return;
                          }
                          GameObject* go = r.world_.FindByPath(a);
                          // Closed pages are destroyed, not hidden.
                          if (what == "absent") {
                            // The one form for which a missing object is a success, so it is
                            // settled before the test for null below.
                            if (go && go->IsAlive()) r.CheckFailed(c, a + " exists, expected no such object");
                            return;
                          }
                          if (!go) {
                            r.CheckFailed(c, what + " " + a + ": no such object");
                            return;
                          }
                          if (what == "active" && !go->activeInHierarchy())
                            r.CheckFailed(c, a + " is inactive, expected active");
                          else if (what == "inactive" && go->activeInHierarchy())
                            r.CheckFailed(c, a + " is active, expected inactive");
                          else if (what == "text") {
                            const auto text = TextOf(*go);
                            if (!text)
                              r.CheckFailed(c, a + " shows no text, expected " + Quoted(c.args[2]));
                            else if (*text != c.args[2])
                              r.CheckFailed(c, "text of " + a + " is " + Quoted(*text) + ", expected " +
                                                   Quoted(c.args[2]));
                          }
                        },
                        expectForm});

  AddCommand("quit", {0, 0, "quit", [](R r, C) { r.Close(); }});

  // Reserved for the advert network: a script that relies on adverts must not
  // pass quietly in a build without them.
  for (const char* name : {"ads", "ad"}) {
    // Used both as the check and as the command, so a script with an advert line is refused before
    // its first command runs. With no upper limit on the words, it is this message that appears
    // and not a usage line.
    auto unavailable = [](C c) { Fail(c.name + ": no advert network in this build"); };
    AddCommand(name, {0, -1, std::string(name) + " ...", [unavailable](R, C c) { unavailable(c); }, unavailable});
  }
}

}  // namespace bs::app
