// Links opened through window.open, only of the schemes that are safe to hand to the browser.
#include "host/web/WebUriOpener.h"

#include <emscripten/em_js.h>

#include <algorithm>
#include <cctype>
#include <iostream>
#include <string_view>

#include "host/text/PrintableText.h"

// A popup blocker may refuse the new tab; the page goes on either way.
EM_JS(void, kv_open_uri, (const char* uri), {
    try {
        window.open(UTF8ToString(uri), "_blank", "noopener");
    } catch (e) {
    }
});
EM_JS_DEPS(kv_open_uri, "$UTF8ToString");

namespace {

constexpr std::string_view kSchemes[] = {"http:", "https:", "mailto:"};

// Whether the URI begins with an allowed scheme; schemes are compared without regard to case.
bool AllowedScheme(std::string_view uri) {
    return std::any_of(std::begin(kSchemes), std::end(kSchemes), [&](std::string_view scheme) {
        return uri.size() > scheme.size() &&
               std::equal(scheme.begin(), scheme.end(), uri.begin(),
                          [](char s, char u) { return s == std::tolower(static_cast<unsigned char>(u)); });
    });
}

}  // namespace

namespace kv {

void WebUriOpener::Open(const std::string& uri) {
    if (!AllowedScheme(uri)) {
        std::cerr << "keyvora: not opening " << PrintableText(uri)
                  << ": only http:, https: and mailto: links open in the browser.\n";
        return;
    }
    kv_open_uri(uri.c_str());
}

}  // namespace kv
