#pragma once
// Opens a web link in the user's browser.
//
// Only http:// and https:// links are opened; anything else (file:, javascript:,
// a command line, ...) is refused and logged. The browser is started with
// `xdg-open <link>` directly through posix_spawn, never through a shell, so no
// character of the link is interpreted.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Starts a program from its argument list (argv[0] is looked up in PATH).
// True if the program was started.
using LinkSpawner = std::function<bool(const std::vector<std::string>& argv)>;

// True if `url` is a link OpenLink would open: http or https (any letter case),
// a host, and no spaces or control characters.
bool IsOpenableLink(std::string_view url);

// Opens `url` with xdg-open. False (and a warning in the log) when the link is
// refused or the opener cannot be started. Does not wait for the browser.
bool OpenLink(std::string_view url);

// Replaces the program starter (tests pass a recorder); an empty function
// restores the posix_spawn starter. Reset by ProcessState::ResetAll().
void SetLinkSpawner(LinkSpawner spawner);

}  // namespace engine
