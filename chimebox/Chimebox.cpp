// The library's audio-player classes arrive with the sound work; until then it exports nothing
// but its version, so the game can already link it as a required library.
extern "C" __attribute__((visibility("default"))) const char* ChimeboxVersion() {
  return "1.0.0";
}
