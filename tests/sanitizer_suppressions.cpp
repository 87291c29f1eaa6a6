// What the sanitizers would report of Firebird's own libraries, which are not built with them: their atomic
// operations are invisible, and the converters and collations that they open stay open until the process ends.

extern "C" const char* __lsan_default_suppressions() { return "leak:__gconv\nleak:libicuuc\nleak:libicui18n\n"; }

extern "C" const char* __tsan_default_suppressions() {
  return "race:libEngine12.so\nmutex:libEngine12.so\nrace:libfbclient.so\nmutex:libfbclient.so\n";
}

// The engine holds more locks at once than the deadlock detector can follow.
extern "C" const char* __tsan_default_options() { return "detect_deadlocks=0"; }
