// URI opening: xdg-open on a Linux desktop, SDL_OpenURL elsewhere (the store app on a phone).
#include "host/sdl/SdlUriOpener.h"

#include <iostream>
#include <thread>

#include "host/text/PrintableText.h"

#if defined(__linux__) && !defined(__ANDROID__)
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#define KEYVORA_XDG_OPEN 1
#else
#include <SDL.h>
#endif

namespace kv {

namespace {
void ToStderr(const std::string& line) { std::cerr << line + '\n' << std::flush; }

#ifdef KEYVORA_XDG_OPEN
// Runs the launcher with no output of its own; its exit status, or -1 if it could not start.
int RunSilenced(const std::string& launcher, const std::string& uri) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char* argv[] = {const_cast<char*>(launcher.c_str()), const_cast<char*>(uri.c_str()), nullptr};
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, launcher.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}
#endif
}  // namespace

SdlUriOpener::SdlUriOpener(std::string launcher, Complaint complain)
    : launcher_(std::move(launcher)), complain_(complain ? std::move(complain) : Complaint(ToStderr)) {}

void SdlUriOpener::Open(const std::string& uri) {
    const std::string head = "keyvora: could not open " + PrintableText(uri) + ": ";
#ifdef KEYVORA_XDG_OPEN
    // A software centre may take seconds to come up: the frame thread does not wait for it.
    std::thread([launcher = launcher_, complain = complain_, uri, head] {
        const int status = RunSilenced(launcher, uri);
        if (status == -1)
            complain(head + launcher + " could not be started");
        else if (status != 0)
            complain(head + "no program opened it (" + launcher + " status " + std::to_string(status) + ")");
    }).detach();
#else
    if (SDL_OpenURL(uri.c_str()) != 0) complain_(head + SDL_GetError());
#endif
}

}  // namespace kv
