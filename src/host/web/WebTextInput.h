// The phone's keyboard for the app's input fields: SDL's web backend opens none, so a real text
// input of the page, kept out of sight over the field, takes the focus while a field is edited, and
// what is typed into it reaches the field as SDL's own text and key events.
#pragma once

namespace kv {

class Runtime;
struct CanvasViewport;

namespace WebTextInput {

// Sets up the page's text input once. A touch that ends on an input field focuses it at once,
// inside the touch's own handler, as a phone asks before it opens its keyboard.
void Install();
// After each pass: the text input holds the focus and the field's text while a field is edited
// (the field's rect in the canvas's pixels from `viewport`), and lets go when the edit ends.
void Sync(const Runtime& runtime, const CanvasViewport& viewport);

}  // namespace WebTextInput

}  // namespace kv
