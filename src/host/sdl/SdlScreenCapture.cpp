// Screen capture and PNG encoding through SDL and SDL2_image.
#include "host/sdl/SdlScreenCapture.h"

#include <SDL_image.h>

#include <string_view>

#include "host/storage/FileSystem.h"
#include "host/sdl/SdlDeleter.h"

namespace kv {

namespace {

// An SDL_RWops that appends everything written to a byte vector. It lives on its user's stack, so
// closing it frees nothing.
size_t AppendWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* out = static_cast<std::vector<uint8_t>*>(rw->hidden.unknown.data1);
    const auto* bytes = static_cast<const uint8_t*>(data);
    // SDL passes an item size and a count; the vector grows by their product, while the return
    // value counts items.
    out->insert(out->end(), bytes, bytes + size * count);
    return count;
}

Sint64 AppendSize(SDL_RWops* rw) {
    return static_cast<Sint64>(static_cast<std::vector<uint8_t>*>(rw->hidden.unknown.data1)->size());
}

// The position is always the end of the data, so a zero offset from the current position or from
// the end gives the size: 100 after 100 bytes.
Sint64 AppendSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    // Only "where am I" is answerable on an append-only stream.
    return offset == 0 && whence != RW_SEEK_SET ? AppendSize(rw) : -1;
}

int AppendClose(SDL_RWops*) { return 0; }

}  // namespace

SdlScreenCapture::SdlScreenCapture(SDL_Renderer* renderer, std::function<void()> ensureDrawn)
    : renderer_(renderer), ensureDrawn_(std::move(ensureDrawn)) {}

Picture SdlScreenCapture::ReadPixels(SDL_Renderer* renderer) {
    Picture picture;
    if (SDL_GetRendererOutputSize(renderer, &picture.width, &picture.height) != 0) return {};
    // Three bytes a pixel with no padding between rows: 540 by 1080 takes 1,749,600 bytes. The
    // read below passes the matching row length, width * 3.
    picture.rgb.resize(static_cast<size_t>(picture.width) * picture.height * 3);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, picture.rgb.data(), picture.width * 3) != 0)
        return {};
    return picture;
}

Picture SdlScreenCapture::CaptureScreen() {
    if (ensureDrawn_) ensureDrawn_();
    return ReadPixels(renderer_);
}

std::vector<uint8_t> SdlScreenCapture::EncodePng(const Picture& picture) {
    // The surface below gets a bare pointer and trusts the dimensions, so a buffer of any other
    // size is refused before it could be read past its end.
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.rgb.size() != static_cast<size_t>(picture.width) * picture.height * 3)
        return {};
    // The surface borrows the picture's pixels without copying them, so the picture has to outlive
    // it. The cast is needed because SDL takes a non-const pointer.
    const OwnedSurface surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(picture.rgb.data()),
                                                                  picture.width, picture.height, 24, picture.width * 3,
                                                                  SDL_PIXELFORMAT_RGB24));
    if (!surface) return {};
    std::vector<uint8_t> bytes;
    SDL_RWops rw{};
    rw.type = SDL_RWOPS_UNKNOWN;
    rw.hidden.unknown.data1 = &bytes;
    rw.write = AppendWrite;
    rw.size = AppendSize;
    rw.seek = AppendSeek;
    rw.close = AppendClose;
    // The 0 tells SDL_image not to close the stream. On failure the bytes already written are
    // discarded, since callers take an empty result as the sign of failure.
    if (IMG_SavePNG_RW(surface.get(), &rw, 0) != 0) bytes.clear();
    return bytes;
}

bool SdlScreenCapture::SavePng(const Picture& picture, const std::filesystem::path& path) {
    const auto bytes = EncodePng(picture);
    // Stopping here leaves an existing file untouched when encoding fails.
    if (bytes.empty()) return false;
    const std::string_view content(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // The call's result converts to true on failure, hence the negation. The permissions passed
    // let only the owner read and write the file.
    return !ReplaceFileWhole(path, content, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

bool SdlScreenCapture::WritePng(const Picture& picture, const std::string& path) { return SavePng(picture, path); }

}  // namespace kv
