// The keyvora executable: reads the command line and starts the app on the chosen host.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/AppOptions.h"

int main(int argc, char** argv) {
    std::string error;
    const auto options = AppOptions::Parse({argv + 1, argv + argc}, std::getenv("KEYVORA_DATA_DIR"), error);
    if (!options) {
        std::cerr << "keyvora: " << error << "\n\n" << AppOptions::Usage();
        return 2;
    }
    if (options->mode == AppOptions::Mode::Help) {
        std::cout << AppOptions::Usage();
        return 0;
    }
    std::cerr << "keyvora: the hosts are still being built\n";
    return 1;
}
