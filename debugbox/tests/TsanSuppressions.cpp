// The glyph checks go through pango, fontconfig and glib, which are not built for the thread checker:
// their own threads and caches are not this code's races (the hook is only read by that build).
extern "C" const char* __tsan_default_suppressions() {
    return "called_from_lib:libfontconfig.so.1\n"
           "called_from_lib:libglib-2.0.so.0\n"
           "race:libfontconfig.so.1\n"
           "race:libglib-2.0.so.0\n"
           "race:libpango-1.0.so.0\n"
           "race:libpangoft2-1.0.so.0\n"
           "race:libharfbuzz.so.0\n";
}
