// Linked into every test executable: under LeakSanitizer the GL driver's own allocations are
// not ours to report. The suppressions live in the executables because the environment of
// GoogleTest's discovered tests keeps only the first entry of the CTest environment list, so an
// LSAN_OPTIONS given there never arrives. They are those of lsan-gl-driver.supp, which the
// plays of the game binary use.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\n"
           "leak:libgallium\n";
}
