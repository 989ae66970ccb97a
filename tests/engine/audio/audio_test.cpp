/*
 * Checks audio playback against the engine's clock, not the speed of the sound output. Short sine
 * files are written to a temporary folder, loaded as clips and played through the device directly
 * or through audio sources. Running the harness advances fake time, after which the tests compare
 * the device's own records with the mixer's busy channels and music stream. Decoded clips take
 * mixer channels, while streamed music uses the separate stream. The driver must be chosen before
 * the device is created, because that is when it is opened.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <SDL_mixer.h>
#include <nlohmann/json.hpp>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_library.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "tests/support/harness.h"
#include "tests/support/sound_files.h"

namespace bs {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// Gives each test its own world, device and three decoded clips. The device pointer is borrowed
// from the world's services and is valid only until the harness is reset.
class Audio : public ::testing::Test {
 protected:
  void SetUp() override {
    // The last argument 0 keeps a driver already set in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Process id and test name together keep tests running in parallel out of each other's files.
    dir = fs::temp_directory_path() /
          ("bs_audio_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
    test::WriteSineWav(dir / "beep.wav", 1.0);
    // This file has a different sample rate from the others, so durations are checked both with
    // and without the same conversion.
    test::WriteSineWav(dir / "tune.wav", 1.0, 44100);
    test::WriteSineWav(dir / "blip.wav", 0.25);
    h = std::make_unique<test::Harness>();
    device = &h->world().Service<AudioDevice>();
    auto& lib = h->world().Service<AudioLibrary>();
    lib.setBaseFolder(dir.string());
    beep = lib.Get("beep");
    tune = lib.Get("tune");
    blip = lib.Get("blip");
    ASSERT_TRUE(beep && tune && blip);
  }
  void TearDown() override {
    // The world goes first so that nothing is playing from the folder when it is deleted. The
    // error-code overload keeps a failed removal from throwing.
    h.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path dir;
  std::unique_ptr<test::Harness> h;
  AudioDevice* device = nullptr;
  ClipRef beep, tune, blip;
};

TEST_F(Audio, ClipLengthComesFromTheDecodedSamples) {
  EXPECT_TRUE(device->hasOutput());
  EXPECT_NEAR(beep->duration(), 1.0, 0.01);  // resampled 22050 -> device rate
  EXPECT_NEAR(tune->duration(), 1.0, 0.01);
  EXPECT_NEAR(blip->duration(), 0.25, 0.01);
  EXPECT_EQ(beep->name(), "beep");
  EXPECT_EQ(h->world().Service<AudioLibrary>().Get("beep.wav")->name(), "beep");
}

TEST_F(Audio, OneShotPlaysForItsClipLengthAtAnyListenerVolume) {
  // A volume of 0 must mute the sound without ending it: the id stays valid and the clip still
  // takes its full second.
  for (float listener : {1.0f, 0.0f}) {
    SCOPED_TRACE(listener);
    device->setListenerVolume(listener);
    const SoundId id = device->PlayOneShot(beep, 0.8f);
    ASSERT_NE(id, 0u);
    EXPECT_TRUE(device->IsPlaying(id));
    EXPECT_EQ(device->Playing(), Names{"beep"});
    h->Run(0.9);
    EXPECT_TRUE(device->IsPlaying(id));
    h->Run(0.2);
    EXPECT_FALSE(device->IsPlaying(id));
    EXPECT_EQ(device->Playing(), Names{});
  }
}

TEST_F(Audio, DelayedOneShotWaitsInRealTime) {
  h->world().setTimeScale(0);  // a paused game still plays its delayed sounds
  const SoundId id = device->PlayOneShot(blip, 1, 0.5);
  const SoundId now = device->PlayOneShot(beep);
  struct Step {
    double runFor;
    bool blipPlaying;
    Names playing;
  };
  // Each runFor adds to the ones before. blip is due at 0.5 s and lasts 0.25 s, so it is heard at
  // 0.6 s and gone at 0.8 s; beep runs from 0 to 1 s.
  const Step steps[] = {
      {0.0, false, {"beep"}},
      {0.4, false, {"beep"}},
      {0.2, true, {"blip", "beep"}},  // 0.6 s; listed in order of request
      {0.2, false, {"beep"}},                                                 // 0.8 s: blip over at 0.75
      {0.3, false, {}},                                                       // 1.1 s
  };
  for (const Step& s : steps) {
    h->Run(s.runFor);
    SCOPED_TRACE(h->world().time().realtimeSinceStart);
    EXPECT_EQ(device->IsPlaying(id), s.blipPlaying);
    EXPECT_EQ(device->Playing(), s.playing);
  }
  EXPECT_FALSE(device->IsPending(id));
  EXPECT_FALSE(device->IsPending(now));
}

TEST_F(Audio, MixerChannelsFollowOurClockNotTheSoundCard) {
  // Fake time runs far ahead of the output thread, so a channel still busy
  // after its time is one we failed to halt.
  device->PlayOneShot(blip);
  device->PlayOneShot(beep, 1, 0.5);
  // Channel -1 asks SDL_mixer for the number of busy channels instead of the state of one.
  EXPECT_EQ(Mix_Playing(-1), 1);  // the delayed one has not started
  h->Run(0.6);
  EXPECT_EQ(Mix_Playing(-1), 1);  // blip halted, beep started
  // beep started at 0.5 s and ends at 1.5 s, so it is over at 1.6 s.
  h->Run(1.0);
  EXPECT_EQ(Mix_Playing(-1), 0);
  device->PlayMusic(blip);
  h->Run(1.0);
  EXPECT_EQ(Mix_Playing(-1), 1);  // looping music keeps its channel
  device->StopMusic();
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(Audio, MusicChannelLoopsUntilStoppedOrReplaced) {
  device->PlayMusic(tune);
  device->PlayOneShot(blip);
  EXPECT_EQ(device->currentMusic(), "tune");
  EXPECT_EQ(device->Playing(), (Names{"tune", "blip"}));
  // tune has wrapped twice by now, whereas blip ended after 0.25 s and has left the list.
  h->Run(2.5);  // well past the clip's length
  EXPECT_EQ(device->currentMusic(), "tune");
  EXPECT_EQ(device->Playing(), Names{"tune"});
  device->setMusicVolume(0.3f);
  device->setListenerVolume(0);
  EXPECT_EQ(device->currentMusic(), "tune");
  EXPECT_FLOAT_EQ(device->musicVolume(), 0.3f);

  device->PlayMusic(beep, false);  // replaced, played once
  EXPECT_EQ(device->currentMusic(), "beep");
  h->Run(1.1);
  EXPECT_EQ(device->currentMusic(), "");

  device->PlayMusic(tune);
  h->Run(0.1);
  device->StopMusic();
  EXPECT_EQ(device->currentMusic(), "");
  EXPECT_EQ(device->Playing(), Names{});
}

TEST_F(Audio, StreamedMusicPlaysOnTheMusicStreamByOurClock) {
  // LoadMusic gives a clip that is read while it plays, so it has a duration and a name but no
  // decoded chunk.
  ClipRef song = device->LoadMusic((dir / "tune.wav").string());
  ClipRef other = device->LoadMusic((dir / "beep.wav").string());
  ASSERT_TRUE(song && other);
  EXPECT_TRUE(song->streamed());
  EXPECT_EQ(song->chunk(), nullptr);  // nothing decoded ahead of playing
  EXPECT_NEAR(song->duration(), 1.0, 0.01);
  EXPECT_EQ(song->name(), "tune");

  device->PlayMusic(song);
  device->PlayOneShot(blip);
  EXPECT_EQ(device->currentMusic(), "tune");
  EXPECT_EQ(device->Playing(), (Names{"tune", "blip"}));
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  EXPECT_EQ(Mix_Playing(-1), 1);  // only the effect takes a mixer channel
  device->setMusicVolume(0.5f);
  device->setListenerVolume(0.5f);
  // Passing -1 reads the volume without changing it. Music and listener volumes multiply: 0.5 x
  // 0.5 is a quarter of the maximum.
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4);
  h->Run(2.5);  // loops past its length
  EXPECT_EQ(device->currentMusic(), "tune");
  EXPECT_EQ(Mix_PlayingMusic(), 1);

  // Another streamed clip takes the stream over; played once, it ends on our clock.
  device->PlayMusic(other, false);
  EXPECT_EQ(device->currentMusic(), "beep");
  h->Run(1.1);
  EXPECT_EQ(device->currentMusic(), "");
  EXPECT_EQ(Mix_PlayingMusic(), 0);

  // A source playing a streamed clip uses the stream too; its end frees it.
  GameObject* go = h->world().CreateObject("radio");
  auto* src = go->AddComponent<AudioSource>(AudioSourceSettings{song, 1, true, false});
  src->Play();
  EXPECT_TRUE(src->isPlaying());
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  h->world().Destroy(go);
  // A frame is run so that the destruction has been carried out before the stream is checked.
  h->Frame();
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  EXPECT_EQ(device->Playing(), Names{});

  std::ofstream(dir / "broken.wav") << "RIFF this is not audio";
  for (const fs::path& p : {dir / "nothere.ogg", dir / "broken.wav"}) {
    // A fresh capture for each path keeps the message about one file from satisfying the check for
    // the other.
    LogCapture log;
    EXPECT_EQ(device->LoadMusic(p.string()), nullptr);
    EXPECT_TRUE(log.Contains(p.string())) << p;
  }
}

TEST_F(Audio, StopAllSilencesEverything) {
  device->PlayMusic(tune);
  const SoundId a = device->PlayOneShot(beep);
  const SoundId later = device->PlayOneShot(beep, 1, 0.3);
  device->StopAll();
  // 0.5 s passes the delayed sound's start at 0.3 s but not the end of the first sound. Silence
  // therefore shows that the pending one was cancelled and the running one was cut off.
  h->Run(0.5);
  EXPECT_EQ(device->Playing(), Names{});
  EXPECT_FALSE(device->IsPlaying(a));
  EXPECT_FALSE(device->IsPlaying(later));
}

TEST_F(Audio, MissingOrBrokenFilesAreLoggedAndGiveNull) {
  std::ofstream(dir / "broken.wav") << "RIFF this is not audio";
  struct Case {
    std::string path;
  };
  for (const Case& c : {Case{(dir / "nothere.wav").string()}, Case{(dir / "broken.wav").string()}}) {
    LogCapture log;
    EXPECT_EQ(device->LoadClip(c.path), nullptr);
    EXPECT_TRUE(log.Contains(c.path)) << c.path;
  }
  // Three calls go wrong under this capture, a library miss and two null plays, and at least three
  // lines are expected. Null clips give id 0 and leave nothing playing.
  LogCapture log;
  EXPECT_EQ(h->world().Service<AudioLibrary>().Get("sfx/none"), nullptr);
  EXPECT_TRUE(log.Contains("sfx/none"));
  EXPECT_EQ(device->PlayOneShot(nullptr), 0u);
  device->PlayMusic(nullptr);
  EXPECT_EQ(device->Playing(), Names{});
  EXPECT_EQ(device->currentMusic(), "");
  EXPECT_GE(log.lines().size(), 3u);
}

TEST_F(Audio, SourcePlaysStopsAndLoops) {
  GameObject* go = h->world().CreateObject("speaker");
  auto* src = go->AddComponent<AudioSource>(AudioSourceSettings{blip, 0.5f, false, false});
  EXPECT_FALSE(src->isPlaying());
  src->Play();
  EXPECT_TRUE(src->isPlaying());
  h->Run(0.3);
  EXPECT_FALSE(src->isPlaying());

  src->Play(0.2);
  // A delayed play is pending, not playing, until its time comes; at 0.25 s blip is 0.05 s in.
  EXPECT_FALSE(src->isPlaying());
  h->Run(0.25);
  EXPECT_TRUE(src->isPlaying());
  src->Stop();
  EXPECT_FALSE(src->isPlaying());

  src->setLoop(true);
  src->Play();
  // One second is four times the clip's length, so only looping can keep it playing.
  h->Run(1.0);
  EXPECT_TRUE(src->isPlaying());
  src->PlayOneShot(beep);
  EXPECT_EQ(device->Playing(), (Names{"blip", "beep"}));
  // Destroying the source ends everything it started.
  h->world().Destroy(go);
  h->Frame();
  EXPECT_EQ(device->Playing(), Names{});
}

TEST_F(Audio, TemplateSourceResolvesItsClipAndPlaysOnCreate) {
  // Makes the AudioSource type name known before the template is instantiated.
  RegisterAudioComponents();
  const auto node = nlohmann::json::parse(R"({
    "name": "jukebox",
    "components": [ { "type": "AudioSource", "clip": "beep", "volume": 0.4,
                      "loop": true, "playOnCreate": true } ] })");
  GameObject* go = InstantiateJson(h->world(), node, nullptr, "test");
  ASSERT_NE(go, nullptr);
  auto* src = go->GetComponent<AudioSource>();
  ASSERT_NE(src, nullptr);
  EXPECT_EQ(src->clip(), beep);  // shared with the library's cache
  EXPECT_FLOAT_EQ(src->volume(), 0.4f);
  // Running well past beep's one second shows that both loop and playOnCreate were taken from the
  // template.
  h->Run(2.5);
  EXPECT_TRUE(src->isPlaying());
  go->SetActive(false);
  EXPECT_FALSE(src->isPlaying());
}

// Stands outside the fixture because the unusable driver must be in place before the device is
// created. The device then falls back to the dummy driver and keeps tracking sounds by the clock.
TEST(AudioFallback, WithoutAUsableDriverSoundsAreTrackedSilently) {
  const fs::path dir = fs::temp_directory_path() / ("bs_audio_fallback_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  test::WriteSineWav(dir / "beep.wav", 1.0);
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  {
    LogCapture log;
    test::Harness h;
    AudioDevice& dev = h.world().Service<AudioDevice>();
    EXPECT_TRUE(log.Contains("no sound device"));
    EXPECT_TRUE(dev.hasOutput());
    EXPECT_EQ(dev.driverName(), "dummy");
    ClipRef clip = dev.LoadClip((dir / "beep.wav").string());
    ASSERT_TRUE(clip);
    dev.PlayMusic(clip);
    // 1.5 s is past the end of the clip, so the music must have looped on the fallback device.
    h.Run(1.5);
    EXPECT_EQ(dev.Playing(), Names{"beep"});
  }
  // The world has been destroyed by the end of the block above. The driver name must be put back,
  // since the fixture's setenv does not overwrite an existing value and later tests in this
  // process would inherit the bad one.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace
}  // namespace bs
