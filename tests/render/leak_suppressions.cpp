// The leak checker's list of leaks inside system libraries, which are not
// ours to fix: font configuration keeps what it parsed until exit.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
