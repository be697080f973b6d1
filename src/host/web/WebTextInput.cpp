// The page's text input that stands in for the phone's keyboard, and its events fed to SDL.
#include "host/web/WebTextInput.h"

#include <emscripten.h>

#include <SDL.h>

#include <cstring>
#include <string>

#include "host/runtime/InputField.h"
#include "host/runtime/Runtime.h"
#include "host/sdl/CanvasViewport.h"

namespace {

EM_JS_DEPS(keyvora_web_text_input, "$stringToNewUTF8,$UTF8ToString");

// What the page's input sends: text, one backspace, Enter (ends the edit), Escape.
enum class Typed { Text = 0, Backspace = 1, Enter = 2, Escape = 3 };

// The text input: each change of its value is sent as the backspaces and the text that make the
// field's text from the one it mirrored (a phone may replace a word at once). Its key events stop
// there, so that SDL's listeners on the window do not type them a second time; Enter and Escape
// are sent as keys. A blur that the app did not ask for (the phone's keyboard closed) ends the edit.
EM_JS(void, keyvora_install_text_input, (), {
    const input = document.createElement("input");
    input.type = "text";
    input.id = "keyvora-text-input";
    input.autocomplete = "off";
    input.setAttribute("autocapitalize", "words");
    input.setAttribute("aria-hidden", "true");
    input.style.cssText = "position:fixed;opacity:0;pointer-events:none;border:0;padding:0;margin:0;" +
        "font-size:16px;color:transparent;background:transparent;caret-color:transparent;z-index:-1;";
    document.body.append(input);
    const state = {input, editing: false, mirror: "", letGo: false};
    Module.keyvoraTextInput = state;
    const send = (kind, text) => {
        const buffer = stringToNewUTF8(text || "");
        _keyvora_typed(kind, buffer);
        _free(buffer);
    };
    input.addEventListener("input", () => {
        const was = Array.from(state.mirror);
        const now = Array.from(input.value);
        let same = 0;
        while (same < was.length && same < now.length && was[same] === now[same]) ++same;
        for (let i = same; i < was.length; ++i) send(1);
        if (same < now.length) send(0, now.slice(same).join(""));
        state.mirror = input.value;
    });
    for (const type of ["keydown", "keypress", "keyup"]) input.addEventListener(type, (event) => {
        event.stopPropagation();
        if (type !== "keydown") return;
        if (event.key === "Enter") {
            event.preventDefault();
            send(2);
        } else if (event.key === "Escape") {
            send(3);
        }
    });
    input.addEventListener("blur", () => {
        if (state.editing && !state.letGo) send(2);
    });
    Module.canvas.addEventListener("touchend", (event) => {
        const touch = event.changedTouches[0];
        const bounds = Module.canvas.getBoundingClientRect();
        const scale = Module.canvas.width / bounds.width;
        if (!touch) return;
        if (!_keyvora_input_field_at((touch.clientX - bounds.left) * scale, (touch.clientY - bounds.top) * scale)) return;
        input.focus({preventScroll: true});
    });
});

EM_JS(void, keyvora_sync_text_input,
      (int editing, const char* text, int selectAll, float x, float y, float w, float h), {
    const state = Module.keyvoraTextInput;
    const input = state.input;
    if (!editing) {
        if (!state.editing && document.activeElement !== input) return;
        state.editing = false;
        state.letGo = true;
        input.blur();
        state.letGo = false;
        return;
    }
    const value = UTF8ToString(text);
    if (!state.editing) {
        const bounds = Module.canvas.getBoundingClientRect();
        const scale = bounds.width / Module.canvas.width;
        Object.assign(input.style, {left: bounds.left + x * scale + "px", top: bounds.top + y * scale + "px",
                                    width: Math.max(1, w * scale) + "px", height: Math.max(1, h * scale) + "px"});
        state.editing = true;
        input.value = state.mirror = value;
        if (document.activeElement !== input) input.focus({preventScroll: true});
        if (selectAll) input.select();
        else input.setSelectionRange(value.length, value.length);
    } else if (value !== state.mirror) {
        input.value = state.mirror = value;  // the field kept less than was typed (its limit)
    }
});

void PushKey(SDL_Keycode key, SDL_Scancode code) {
    SDL_Event event{};
    event.key.keysym.sym = key;
    event.key.keysym.scancode = code;
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    SDL_PushEvent(&event);
    event.type = SDL_KEYUP;
    event.key.state = SDL_RELEASED;
    SDL_PushEvent(&event);
}

// SDL's text event holds up to 31 bytes: longer text goes in pieces cut between characters.
void PushText(const std::string& text) {
    constexpr size_t kMost = sizeof(SDL_TextInputEvent::text) - 1;
    for (size_t at = 0; at < text.size();) {
        size_t length = std::min(kMost, text.size() - at);
        while (at + length < text.size() && (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80) --length;
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        std::memcpy(event.text.text, text.data() + at, length);
        SDL_PushEvent(&event);
        at += length;
    }
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void keyvora_typed(int kind, const char* text) {
    switch (static_cast<Typed>(kind)) {
        case Typed::Text:
            PushText(text);
            break;
        case Typed::Backspace:
            PushKey(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE);
            break;
        case Typed::Enter:
            PushKey(SDLK_RETURN, SDL_SCANCODE_RETURN);
            break;
        case Typed::Escape:
            PushKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
            break;
    }
}

}  // extern "C"

namespace kv::WebTextInput {

void Install() { keyvora_install_text_input(); }

void Sync(const Runtime& runtime, const CanvasViewport& viewport) {
    const InputField* field = runtime.FocusedInputField();
    if (!field) {
        keyvora_sync_text_input(0, "", 0, 0, 0, 0, 0);
        return;
    }
    const Rect rect = field->WorldRect();
    const Point at = viewport.ToTarget({rect.x, rect.y});
    keyvora_sync_text_input(1, field->text().c_str(), field->allSelected() ? 1 : 0, at.x, at.y,
                            rect.width * viewport.scale, rect.height * viewport.scale);
}

}  // namespace kv::WebTextInput
