// Fontconfig keeps its font cache for the life of the process and never frees it; the leak checker
// of the sanitizer build is told so (the hook is only read by that build).
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
