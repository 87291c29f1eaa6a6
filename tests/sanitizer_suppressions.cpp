// What the sanitizers would report of Firebird's own libraries, which are not built with them: their atomic
// operations are invisible, and the converters and collations that they open stay open until the process ends.

// Qt never frees its connection to the desktop bus.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:__gconv\nleak:libicuuc\nleak:libicui18n\nleak:libdbus-1\n";
}

// Qt's locks are invisible too. Only what its libraries do themselves is left out: a "race:" line would hide all the
// code that Qt calls, which is the whole renderer. The C library's loader keeps the thread-local storage of libraries
// loaded at run time, as Firebird loads its engine, behind the sanitizer's back: a finished thread's block, handed
// out again, looks shared.
extern "C" const char* __tsan_default_suppressions() {
  return "race:libEngine12.so\nmutex:libEngine12.so\nrace:libfbclient.so\nmutex:libfbclient.so\n"
         "race:_dl_deallocate_tls\n"
         "called_from_lib:libQt6Core.so\ncalled_from_lib:libQt6Gui.so\ncalled_from_lib:libQt6Widgets.so\n"
         "called_from_lib:libQt6XcbQpa.so\ncalled_from_lib:libQt6DBus.so\ncalled_from_lib:libxcb.so\n"
         "called_from_lib:libglib-2.0.so\nmutex:libX11.so\n";
}

// The engine holds more locks at once than the deadlock detector can follow.
extern "C" const char* __tsan_default_options() { return "detect_deadlocks=0"; }
