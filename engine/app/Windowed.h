#pragma once
// The game in a window: an SDL window with an OpenGL 3.3 core context, the
// frame loop at the real frame time (the world runs its fixed physics steps
// inside), the scene drawn from the active camera and the interface over it.
//
// Keys the window keeps for itself: F11 toggles fullscreen, F3 the frame
// statistics overlay. While the window is minimised the game pauses (no frames
// run, no time passes). With --frames N the loop ends after N frames; with
// --screenshot FILE the last frame is saved as a PNG before the program ends;
// with --stats the frame statistics of the run are printed at the end.
// --vsync on|off waits for the display or not (default: on, off with
// --frames); --shadows off|low|high and --antialiasing on|off set the picture
// for this run.

#include <string>
#include <string_view>

namespace engine {

class Application;
struct FrameSummary;

// Runs until the game quits or a frame limit is reached. Returns the exit
// status: the world's exit code, or 1 when there is no display, or the window,
// the GL context, the first scene or the screenshot failed (with a message on
// standard error).
// `summary`, when given, receives the run's frame statistics.
int RunWindowed(Application& app, const std::string& title = "Ridora", FrameSummary* summary = nullptr);

// Empty when the video driver SDL chose (`chosen`) shows a window, or was
// asked for with SDL_VIDEODRIVER (`requested`); else the message for the
// player: SDL falls back to drawing nowhere when it finds no display.
std::string NoDisplayMessage(std::string_view requested, std::string_view chosen);

}  // namespace engine
