/*
 * Opens the window, runs the game's frame loop in it and reports on the run at the end.
 * RunWindowed builds the window, the renderer and the started app in that order, then hands them
 * to a WindowLoop. Each turn of Run pumps events, steps the world, draws, swaps and waits, and
 * then CountFrame records the frame and lets AutoQuality judge it. The loop's last frame may stay
 * unswapped in the back buffer, marked by drawn_, so that a screenshot can still read it.
 */
#include "engine/app/Windowed.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include <time.h>

#include "engine/app/Application.h"
#include "engine/app/AutoQuality.h"
#include "engine/app/FrameStats.h"
#include "engine/core/Log.h"
#include "engine/device/AppInfo.h"
#include "engine/input/InputSystem.h"
#include "engine/render/GlWindow.h"
#include "engine/render/GraphicsOptions.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

void Fail(const std::string& message) {
  Log::Error(message);
  std::fprintf(stderr, "ridora: %s\n", message.c_str());
}

// --vsync on/off; without it a run of counted frames (--frames) does not wait
// for the display, so it measures; -1: the game's own setting.
int VSyncOverride(const AppOptions& o) {
  if (o.vsync >= 0) return o.vsync;
  return o.frames >= 0 ? 0 : -1;
}

// Holds only references, so the app, the window and the renderer must outlive it.
class WindowLoop {
 public:
  WindowLoop(Application& app, GlWindow& window, Renderer& renderer)
      : app_(app), window_(window), renderer_(renderer), world_(app.world()) {}

  int Run();

 private:
  void PumpEvents();
  void HandleWindowKey(const SDL_Event& e);
  void DrawFrame(int width, int height);
  bool SaveScreenshot(int width, int height);
  void Pace(Clock::time_point frameStart);
  void ApplyVSync();
  void ApplyWindowRequests();
  void CountFrame(double seconds);
  double PassMs(Clock::time_point& since) const;
  void AddOverlay(int width, int height);

  Application& app_;
  GlWindow& window_;
  Renderer& renderer_;
  World& world_;
  bool minimised_ = false;
  bool drawn_ = false;  // a frame is in the back buffer, not yet swapped
  // -1 equals no real interval, so the first ApplyVSync sets one whatever the window was created
  // with.
  int vsync_ = -1;
  bool overlay_ = false;  // F3: the frame statistics on screen
  FrameStats stats_;
  double cpuAtFrameStart_ = 0;
  // Filled in pieces: step and swap by Run, the interface by DrawFrame, the renderer's three parts
  // by CountFrame.
  FramePasses passes_;
  RenderStats counted_;   // the renderer's running totals at the last frame counted
  int scenesCounted_ = 0;
  double sceneShare_ = 1.0;  // of the screen the scene showed in this frame
  AutoQuality autoQuality_;

 public:
  const FrameStats& stats() const { return stats_; }
};

void WindowLoop::HandleWindowKey(const SDL_Event& e) {
  // Key repeats are dropped, or holding F11 or F3 down would flip the state over and over.
  if (e.type != SDL_KEYDOWN || e.key.repeat) return;
  if (e.key.keysym.sym == SDLK_F11) {
    window_.SetFullscreen(!window_.fullscreen());
    AppInfo::NoteFullscreenSwitched(window_.fullscreen());
  }
  if (e.key.keysym.sym == SDLK_F3) overlay_ = !overlay_;
}

void WindowLoop::PumpEvents() {
  InputSystem& input = world_.GetSystem<InputSystem>();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) world_.Quit(0);
    if (e.type == SDL_WINDOWEVENT) {
      if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN) minimised_ = true;
      if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
          e.window.event == SDL_WINDOWEVENT_MAXIMIZED)
        minimised_ = false;
    }
    HandleWindowKey(e);
    input.HandleSdlEvent(e);
  }
  // After the queue is empty, so the state is applied once per frame with all of its events in.
  input.ApplySdlState();
}

void WindowLoop::DrawFrame(int width, int height) {
  window_.BindFramebuffer();
  // Queued before ui.Render so that it shows in this frame; its numbers end with the frame before,
  // the last one counted.
  if (overlay_) AddOverlay(width, height);
  // The scene only where the interface does not hide it (a curtain, a full-screen panel).
  UiSystem& ui = world_.GetSystem<UiSystem>();
  PixelRect shown = ui.SceneShown(width, height);
  renderer_.SetShownArea(shown.x, shown.y, shown.width, shown.height);
  // For example 1920x540 shown of a 1920x1080 window gives 0.5; AutoQuality uses it to pass over
  // frames that are mostly covered.
  sceneShare_ = static_cast<double>(shown.width) * shown.height / (static_cast<double>(width) * height);
  renderer_.Render(world_, width, height);
  auto since = Clock::now();
  ui.Render(width, height);
  if (app_.options().passTimes) passes_.uiMs = PassMs(since);
  drawn_ = true;
}

// Milliseconds from `since` until the GL has finished, and restarts `since`.
double WindowLoop::PassMs(Clock::time_point& since) const {
  // GL calls may return before the drawing is done, so without this wait the time would cover
  // little more than handing over the commands. The wait itself slows the frame, hence the
  // passTimes checks at the callers.
  Renderer::Finish();
  auto now = Clock::now();
  double ms = std::chrono::duration<double, std::milli>(now - since).count();
  since = now;
  return ms;
}

// CPU seconds of every thread of the process so far (the GL's drawing threads too).
double ProcessCpuSeconds() {
  timespec t{};
  // Adds up all threads, so two of them busy for 10 ms count as 20 ms and the result can exceed
  // the frame time.
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

bool WindowLoop::SaveScreenshot(int width, int height) {
  const std::string& path = app_.options().screenshot;
  // Reads the back buffer, so it has to run after a DrawFrame and before the swap.
  Picture shot = window_.ReadBackBuffer(width, height);
  std::string error;
  if (!shot.WritePng(path, error)) {
    Fail("screenshot not saved: " + error);
    return false;
  }
  return true;
}

void WindowLoop::CountFrame(double seconds) {
  const RenderStats& r = renderer_.stats();
  double cpu = ProcessCpuSeconds();
  passes_.shadowMs = r.shadowMs;
  passes_.sceneMs = r.sceneMs;
  passes_.postMs = r.postMs;
  FrameEvents events;
  events.stepMs = passes_.stepMs;
  // The renderer's total keeps growing, so the frame's share is the difference: 12 before and 15
  // now means 3 made. shadowMapsDrawn below is taken as it stands.
  events.variantsMade = r.programsCompiled - counted_.programsCompiled;
  events.shadowMapsDrawn = r.shadowMapsDrawn;
  events.meshesUploaded = static_cast<int>(r.meshesUploaded - counted_.meshesUploaded);
  events.sceneLoaded = world_.sceneLoadCount() != scenesCounted_;
  // Only after the differences are taken; moved up, it would make them all zero.
  counted_ = r;
  scenesCounted_ = world_.sceneLoadCount();
  stats_.Add(seconds, r.drawCalls, r.triangles, r.shadowDrawCalls, cpu - cpuAtFrameStart_,
             app_.options().passTimes ? &passes_ : nullptr, events);
  cpuAtFrameStart_ = cpu;
  // The frame is already drawn, so a quality step can show in the next one at the earliest.
  autoQuality_.Frame(GraphicsOptions::Current(), seconds, sceneShare_);
}

// The last second or so of frames, top left, over a dark box.
void WindowLoop::AddOverlay(int width, int height) {
  UiSystem& ui = world_.GetSystem<UiSystem>();
  Vec2 screen = ui.screenSize();
  // Interface units per pixel, so the box keeps its pixel size: a screen 800 units wide in a 1600
  // pixel window gives 0.5, and 520 pixels become 260 units. The y axis points up, hence top - h
  // below.
  float scale = screen.x / static_cast<float>(std::max(width, 1));
  (void)height;
  std::string text = FrameStats::Overlay(stats_.Summary(60));
  float w = 520 * scale, h = 64 * scale, top = screen.y - 8 * scale;
  ui.AddGuiCommand({Rect{8 * scale, top - h, w, h}, Color{0, 0, 0, 0.6f}, "", 0, TextAnchor::UpperLeft});
  ui.AddGuiCommand({Rect{16 * scale, top - h, w - 16 * scale, h - 6 * scale}, Color{0.8f, 1.0f, 0.8f, 1}, text,
                    22 * scale, TextAnchor::UpperLeft});
}

void WindowLoop::ApplyVSync() {
  int wanted = std::clamp(AppInfo::VSyncCount(), 0, 2);
  if (int forced = VSyncOverride(app_.options()); forced >= 0) wanted = forced;  // the command line wins
  // Called every frame, so a changed setting takes hold at the next swap, while the window is
  // touched only on a real change.
  if (wanted == vsync_) return;
  vsync_ = wanted;
  window_.SetSwapInterval(wanted);
}

void WindowLoop::ApplyWindowRequests() {
  bool on = false;
  // Fullscreen goes first, because the size request below looks at the state this leaves. A size
  // asked for in fullscreen is taken but not applied.
  if (AppInfo::TakeFullscreenRequest(on) && on != window_.fullscreen()) window_.SetFullscreen(on);
  int w = 0, h = 0;
  if (AppInfo::TakeWindowSizeRequest(w, h) && !window_.fullscreen()) window_.SetSize(w, h);
  // Told every frame, so a switch made with F11 is passed on as well.
  AppInfo::SetFullscreenState(window_.fullscreen());
}

void WindowLoop::Pace(Clock::time_point frameStart) {
  int target = AppInfo::TargetFrameRate();
  if (target <= 0 || vsync_ > 0) return;  // no cap, or the swap waits for the display
  auto frame = std::chrono::duration<double>(1.0 / target);
  // Counted from the frame's start, so the work is part of it: at a target of 50 a frame lasts 20
  // ms, and after 12 ms of work 8 remain to sleep. A late frame goes straight on.
  auto end = frameStart + std::chrono::duration_cast<Clock::duration>(frame);
  if (Clock::now() < end) std::this_thread::sleep_until(end);
}

int WindowLoop::Run() {
  auto last = Clock::now();
  int width = 1, height = 1;
  renderer_.SetPassTiming(app_.options().passTimes);
  // The starting point for the first frame, so that CPU time and scene loads from before the loop
  // are not charged to it.
  cpuAtFrameStart_ = ProcessCpuSeconds();
  scenesCounted_ = world_.sceneLoadCount();
  while (!app_.Finished()) {
    PumpEvents();
    // A quit that came in with the events ends the run before another step.
    if (app_.Finished()) break;
    if (minimised_) {
      // With a null pointer SDL leaves the event in the queue for PumpEvents; the timeout makes
      // the loop check Finished at least about every 100 ms.
      SDL_WaitEventTimeout(nullptr, 100);
      last = Clock::now();  // time does not pass while minimised
      // The CPU mark moves along with the clock, or the first frame after restoring would carry
      // the work of the whole pause.
      cpuAtFrameStart_ = ProcessCpuSeconds();
      continue;
    }
    auto frameStart = Clock::now();
    // From one frame's start to the next, so the last frame's swap and wait are part of the step.
    float dt = std::chrono::duration<float>(frameStart - last).count();
    last = frameStart;
    window_.DrawableSize(width, height);
    AppInfo::SetScreenSize(std::max(width, 1), std::max(height, 1));
    if (app_.options().passTimes) Renderer::Finish();  // the last frame's drawing is not this step's
    auto stepStart = Clock::now();
    app_.StepFrame(std::max(dt, 0.0f));
    passes_.stepMs = std::chrono::duration<double, std::milli>(Clock::now() - stepStart).count();
    DrawFrame(width, height);
    if (app_.Finished()) {
      // This frame is counted without a swap or a wait.
      CountFrame(std::chrono::duration<double>(Clock::now() - frameStart).count());
      break;  // keep the last frame in the back buffer for the screenshot
    }
    ApplyVSync();
    ApplyWindowRequests();
    auto swapStart = Clock::now();
    window_.Swap();
    if (app_.options().passTimes) passes_.swapMs = PassMs(swapStart);
    drawn_ = false;
    Pace(frameStart);
    // A frame lasts from its start to the next one's: the step, the drawing, the swap and the wait.
    CountFrame(std::chrono::duration<double>(Clock::now() - frameStart).count());
  }
  if (!app_.options().screenshot.empty()) {
    window_.DrawableSize(width, height);
    // Once swapped, the back buffer's content is no longer defined, so the picture has to be drawn
    // again.
    if (!drawn_) DrawFrame(width, height);  // ended between frames (window closed)
    if (!SaveScreenshot(width, height)) return 1;
  }
  // Shows the kept frame, only now that the screenshot has read it.
  if (drawn_) window_.Swap();
  if (app_.options().stats) std::printf("ridora stats: %s\n", FrameStats::Report(stats_.Summary()).c_str());
  if (app_.options().stats) {
    const GraphicsOptions& g = GraphicsOptions::Current();
    GraphicsOptions::Picture p = g.Effective();
    // Adding 0.5 rounds the percentage instead of cutting it off. The temporary string lives until
    // printf returns, so its c_str() stays valid.
    std::printf("ridora picture: shadows %s, antialiasing %s, resolution %d%%%s\n", GraphicsOptions::Name(p.shadows),
                p.antialiasing ? "on" : "off", static_cast<int>(p.resolution * 100.0f + 0.5f),
                g.autoQuality ? (" (automatic quality, " + std::to_string(g.autoSteps) + " steps down)").c_str() : "");
    const RenderStats& r = renderer_.stats();
    std::printf("ridora scene shaders: %d compiled in %.0f ms, %d held at the end\n", r.programsCompiled,
                r.programCompileMs, r.scenePrograms);
  }
  return world_.exitCode();
}

// The picture flags of the command line go over the player's settings for this run.
void ApplyGraphicsFlags(const AppOptions& o) {
  GraphicsOptions& g = GraphicsOptions::Current();
  if (!o.shadows.empty()) GraphicsOptions::ParseShadowQuality(o.shadows, g.shadows);
  // A negative value means the flag was not given and the player's setting stays.
  if (o.antialiasing >= 0) g.antialiasing = o.antialiasing == 1;
  if (!o.shadows.empty() || o.antialiasing >= 0) g.autoQuality = false;  // the picture asked for, as it is
}

}  // namespace

std::string NoDisplayMessage(std::string_view requested, std::string_view chosen) {
  // An empty `requested` with `chosen` "offscreen" gives the message; "offscreen" in both was
  // asked for and gives none, as does a chosen "x11".
  if (!requested.empty() || (chosen != "offscreen" && chosen != "dummy")) return {};
  return "no display found (DISPLAY and WAYLAND_DISPLAY are not set), so the game window could not open. "
         "Start it from a desktop session; to run without a screen use ridora-sim, or set "
         "SDL_VIDEODRIVER=offscreen to draw to no screen on purpose.";
}

int RunWindowed(Application& app, const std::string& title, FrameSummary* summary) {
  const AppOptions& o = app.options();
  GlWindowOptions wo;
  wo.title = title;
  wo.width = o.windowWidth;
  wo.height = o.windowHeight;
  wo.fullscreen = o.fullscreen;
  wo.resizable = true;
  int vsync = VSyncOverride(o);
  wo.vsync = (vsync >= 0 ? vsync : AppInfo::VSyncCount()) > 0;
  std::string error;
  auto window = GlWindow::Create(wo, error);
  if (!window) {
    Fail(error);
    return 1;
  }
  const char* requested = SDL_getenv("SDL_VIDEODRIVER");
  const char* chosen = SDL_GetCurrentVideoDriver();
  // SDL returns null for an unset variable, which a string_view cannot be built from, hence the
  // empty strings.
  if (std::string message = NoDisplayMessage(requested ? requested : "", chosen ? chosen : ""); !message.empty()) {
    Fail(message);
    return 1;
  }
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    Log::Warn(std::string("no gamepad support: ") + SDL_GetError());
  // Stays 1 when the renderer or the app fails to start; only a loop that ran replaces it.
  int exitCode = 1;
  {
    // Declared after the window and in its own scope, so it is destroyed while the window still
    // exists.
    Renderer renderer;
    if (!renderer.Initialize(error)) {
      Fail("cannot draw on this OpenGL (" + window->rendererName() + "): " + error);
    } else {
      int w = 1, h = 1;
      window->DrawableSize(w, h);
      AppInfo::SetScreenSize(std::max(w, 1), std::max(h, 1));
      if (app.Start()) {
        // After Start, so the flags have the last word over settings made there.
        ApplyGraphicsFlags(o);
        WindowLoop loop(app, *window, renderer);
        exitCode = loop.Run();
        // Left untouched when the loop never ran.
        if (summary) *summary = loop.stats().Summary();
      }
    }
  }
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  return exitCode;
}

}  // namespace engine
