// pinpath: the game's entry point. Parses the command line, prepares the data folder and the
// engine, loads the start-up scene (or the one asked for) and runs the frame loop.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

#include "BuildInfo.h"
#include "app/App.h"

// Each option is bound to a field of AppOptions, so one left off the command line keeps that
// field's default. The value returned by RunApp becomes the process's exit code.
int main(int argc, char** argv) {
  AppOptions options;
  CLI::App cli{"Pinpath, a pin-pull puzzle game"};
  cli.add_flag("--headless", options.headless, "Run without a window (no display needed)");
  cli.add_option("--frames", options.frames, "Stop after N frames (0: run until quit)");
  cli.add_option("--data-dir", options.dataDir, "Folder for saves, settings and logs");
  cli.add_option("--seed", options.seed, "Seed of the game's random generator");
  cli.add_option("--scene", options.scene, "Scene to start with instead of the start-up scene");
  cli.add_option("--level", options.level, "Level scene to play, e.g. \"Level 3\"");
  cli.add_flag("--autoplay", options.autoplay, "Play levels by their solutions");
  // The check runs during parsing: --mode hard, for instance, ends the program with a usage error
  // instead of reaching RunApp.
  cli.add_option("--mode", options.mode, "Play mode of the gameplay screen: normal, chase or challenge")
      ->check(CLI::IsMember({"normal", "chase", "challenge"}));
  cli.add_option("--screenshot", options.screenshot, "Write a PNG of the last frame");
  cli.add_option("--frame-log", options.frameLog, "Write each frame's times (microseconds) to FILE");
  cli.add_option(
      "--monkey", options.monkey,
      "Play N seconds of random taps, drags and keys (replayed by --seed), then check the saved files");
  bool version = false;
  cli.add_flag("--version", version, "Print the version and build time");
  // The macro returns from main on a parse error and on --help, with CLI11's exit code, so the
  // code below runs with a fully parsed command line.
  CLI11_PARSE(cli, argc, argv);
  // Handled before RunApp, so asking for the version starts nothing else.
  if (version) {
    std::printf("pinpath %s (built %s)\n", PINPATH_VERSION, PINPATH_BUILD_TIME);
    return 0;
  }
  return RunApp(options);
}
