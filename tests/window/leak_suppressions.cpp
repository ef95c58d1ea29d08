// The leak checker's list of leaks inside system libraries, which are not
// ours to fix: font configuration and the desktop bus keep what they made
// until exit.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libdbus-1.so\n"; }
