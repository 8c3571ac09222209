// libmpv and the libraries it loads keep a few process-wide allocations
// until exit; they are not ours to free.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libmpv.so\nleak:libavcodec.so\nleak:libavformat.so\nleak:libavfilter.so\nleak:libavutil.so\n"
           "leak:libfontconfig.so\nleak:libass.so\nleak:libpipewire\nleak:libpulse\nleak:libasound.so\n"
           "leak:libdbus\nleak:libglib\n";
}
