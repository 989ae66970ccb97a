/*
 * Calls component handlers by name and holds back work that must not run in the middle of such a
 * call. Each thread has a depth counter and a queue: a DispatchScope raises the counter, and
 * closing the outermost one drains the queue. HandlerRegistry maps type and method names to
 * invokers, which SendMessage looks up and BoundHandler::Call already holds; both run them inside
 * a scope. ArgFits judges by type alone the conversions that CoerceArg performs on values, so the
 * two must change together.
 */
#include "engine/core/events.h"

#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"

namespace bs {

namespace {
thread_local int t_dispatchDepth = 0;
thread_local std::vector<std::function<void()>> t_afterDispatch;

// The caller must hold the depth above zero; otherwise the scope in the loop would close as the
// outermost one and start a nested drain. Calls queued by fn join the back and run in this same
// loop.
void RunQueued() {
  // Each call runs inside a scope, so what it queues waits for it to return.
  while (!t_afterDispatch.empty()) {
    // Taken off the queue before it runs, because fn may queue more and reallocate the vector, and
    // a call that throws must not be run again.
    std::function<void()> fn = std::move(t_afterDispatch.front());
    t_afterDispatch.erase(t_afterDispatch.begin());
    DispatchScope scope;
    fn();
  }
}
}  // namespace

// The stored count lets the destructor tell an exception thrown inside this scope from one already
// unwinding when it opened. Opened during cleanup with a count of 1 and closed with 1, the scope
// still drains.
DispatchScope::DispatchScope() : uncaught_(std::uncaught_exceptions()) { ++t_dispatchDepth; }

DispatchScope::~DispatchScope() {
  // Never starts queued work while an exception unwinds through here; the
  // next scope to close runs it.
  if (--t_dispatchDepth != 0 || std::uncaught_exceptions() != uncaught_) return;
  // Back to depth 1 for the drain, so scopes opened by queued calls do not reach zero.
  ++t_dispatchDepth;
  try {
    RunQueued();
  } catch (const std::exception& e) {
    // An exception leaving a destructor would end the program, so it stops here. Entries behind
    // the failed call stay queued for the next drain.
    LogError(std::string("a deferred call failed: ") + e.what());
  }
  --t_dispatchDepth;
}

bool DispatchScope::Active() { return t_dispatchDepth > 0; }

// With no scope open, fn runs before this returns, after anything still queued. An exception from
// it then reaches the caller instead of the log.
void DispatchScope::AfterDispatch(std::function<void()> fn) {
  t_afterDispatch.push_back(std::move(fn));
  if (t_dispatchDepth > 0) return;
  // A guard object, so the depth also drops again when a queued call throws.
  struct Depth {
    Depth() { ++t_dispatchDepth; }
    ~Depth() { --t_dispatchDepth; }
  } depth;
  RunQueued();
}

namespace detail {
// Numbers pass through double and are then cast: 2.9 becomes 2 for an int, and 0.5 becomes true
// for a bool. On false, out is left untouched.
bool CoerceArg(const std::any& in, const std::type_info& want, std::any& out) {
  // Numbers written in templates arrive as double or int; handlers take int or float.
  auto num = [&](double& v) {
    if (in.type() == typeid(int)) { v = std::any_cast<int>(in); return true; }
    if (in.type() == typeid(float)) { v = std::any_cast<float>(in); return true; }
    if (in.type() == typeid(double)) { v = std::any_cast<double>(in); return true; }
    if (in.type() == typeid(long)) { v = static_cast<double>(std::any_cast<long>(in)); return true; }
    if (in.type() == typeid(bool)) { v = std::any_cast<bool>(in) ? 1 : 0; return true; }
    return false;
  };
  double v = 0;
  if (want == typeid(int) && num(v)) { out = static_cast<int>(v); return true; }
  if (want == typeid(float) && num(v)) { out = static_cast<float>(v); return true; }
  if (want == typeid(double) && num(v)) { out = v; return true; }
  if (want == typeid(bool) && num(v)) { out = v != 0; return true; }
  if (want == typeid(std::string) && in.type() == typeid(const char*)) {
    out = std::string(std::any_cast<const char*>(in));
    return true;
  }
  return false;
}
}  // namespace detail

HandlerRegistry& HandlerRegistry::Get() {
  static HandlerRegistry r;
  return r;
}

bool ArgFits(const std::type_info& have, const std::type_info& want) {
  if (have == want) return true;
  auto number = [](const std::type_info& t) {
    return t == typeid(int) || t == typeid(float) || t == typeid(double) || t == typeid(long) ||
           t == typeid(bool);
  };
  // A long parameter takes only a long, as CoerceArg has no conversion to one.
  if (number(have) && number(want) && want != typeid(long)) return true;
  return want == typeid(std::string) && have == typeid(const char*);
}

std::string DescribeArgs(const std::vector<ArgKind>& kinds) {
  std::string out = "(";
  for (std::size_t i = 0; i < kinds.size(); ++i) out += (i ? ", " : "") + kinds[i].name;
  return out + ")";
}

// Registering the same pair again replaces the entry. nullopt marks the parameters as unknown,
// which differs from an empty list: a handler known to take none.
void HandlerRegistry::Register(std::string_view typeName, std::string_view method, HandlerInvoker inv) {
  table_[std::string(typeName)][std::string(method)] = {std::move(inv), std::nullopt};
}

void HandlerRegistry::Register(std::string_view typeName, std::string_view method, HandlerInvoker inv,
                               std::vector<ArgKind> params) {
  table_[std::string(typeName)][std::string(method)] = {std::move(inv), std::move(params)};
}

const HandlerInvoker* HandlerRegistry::Find(std::string_view typeName, std::string_view method) const {
  auto t = table_.find(typeName);
  if (t == table_.end()) return nullptr;
  auto m = t->second.find(method);
  return m == t->second.end() ? nullptr : &m->second.invoke;
}

// The nearest type that has the method wins, so a derived handler hides its base's. The limit of
// 32 steps ends the walk if SetBase calls form a loop.
const HandlerRegistry::Entry* HandlerRegistry::FindEntryWithBases(std::string_view typeName,
                                                                  std::string_view method) const {
  std::string_view cur = typeName;
  for (int guard = 0; guard < 32; ++guard) {
    if (auto t = table_.find(cur); t != table_.end())
      if (auto m = t->second.find(method); m != t->second.end()) return &m->second;
    auto b = bases_.find(cur);
    if (b == bases_.end()) return nullptr;
    cur = b->second;
  }
  return nullptr;
}

const HandlerInvoker* HandlerRegistry::FindWithBases(std::string_view typeName,
                                                     std::string_view method) const {
  const Entry* e = FindEntryWithBases(typeName, method);
  return e ? &e->invoke : nullptr;
}

const std::vector<ArgKind>* HandlerRegistry::ParamsWithBases(std::string_view typeName,
                                                            std::string_view method) const {
  const Entry* e = FindEntryWithBases(typeName, method);
  return e && e->params ? &*e->params : nullptr;
}

// A type has one base; a second call replaces the first.
void HandlerRegistry::SetBase(std::string_view derived, std::string_view base) {
  bases_[std::string(derived)] = std::string(base);
}

void HandlerRegistry::ReportArity(const std::string& name, std::size_t want, std::size_t got) {
  LogError("handler " + name + " wants " + std::to_string(want) + " arguments, got " + std::to_string(got));
}

void HandlerRegistry::ReportType(const std::string& name, std::size_t index) {
  LogError("handler " + name + ": argument " + std::to_string(index) + " has the wrong type");
}

// True means a handler was found, even if its invoker then refused the arguments and only logged.
bool SendMessage(GameObject& go, std::string_view method, std::vector<std::any> args) {
  DispatchScope scope;
  bool took = false;
  auto& reg = HandlerRegistry::Get();
  // Copy the list: a handler may add or destroy components.
  std::vector<Ref<Component>> comps;
  for (auto& c : go.components()) comps.emplace_back(c.get());
  for (auto& ref : comps) {
    Component* c = ref.get();
    // An earlier handler in this loop may have destroyed this component, so it is checked right
    // before its turn. Components added meanwhile are not in the copy and miss this message.
    if (!c || !c->IsAlive()) continue;
    if (auto* h = reg.FindWithBases(c->TypeName(), method)) {
      (*h)(*c, AnyArgs(args.data(), args.size()));
      took = true;
    }
  }
  return took;
}

void BoundHandler::Call(std::vector<std::any> eventArgs) const {
  auto alive = targetAlive.lock();
  // The flag is tested before the raw target pointer is used; a binding whose target is gone does
  // nothing.
  if (!alive || !*alive || !target || !invoker) return;
  DispatchScope scope;
  if (fixedArgs.empty()) {
    (*invoker)(*target, AnyArgs(eventArgs.data(), eventArgs.size()));
    return;
  }
  // Copied because the fixed arguments serve every later call too. With 5 fixed and true from the
  // event, the handler gets (5, true); an invoker built by Make for one parameter uses just the 5.
  std::vector<std::any> all = fixedArgs;
  all.insert(all.end(), eventArgs.begin(), eventArgs.end());
  (*invoker)(*target, AnyArgs(all.data(), all.size()));
}

}  // namespace bs
