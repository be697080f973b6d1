// The platform services the app reaches, installed by the host that runs it.
#pragma once

#include <filesystem>
#include <string>

#include "host/AnalyticsClient.h"
#include "host/AnswerHistory.h"
#include "host/Gyroscope.h"
#include "host/PreferenceStore.h"
#include "host/ResourceLoader.h"
#include "host/ScreenCapture.h"
#include "host/ShareSheet.h"
#include "host/SoundOutput.h"
#include "host/UriOpener.h"

namespace kv {

// The host fills one of these before it builds the scene; every pointer stays valid while the
// scene runs. The subsystems reach the platform only through Platform's accessors.
struct PlatformServices {
    // Every service a host must give, as references, so that none can be left out.
    struct Parts {
        PreferenceStore& prefs;
        AnswerHistory& history;
        ResourceLoader& resources;
        SoundOutput& sound;
        Gyroscope& gyroscope;
        ScreenCapture& capture;
        ShareSheet& share;
        UriOpener& uri;
        AnalyticsClient& analytics;
        std::filesystem::path assetsRoot;
        std::filesystem::path temporaryCachePath;
        bool (*splashFinished)();
    };
    // The services of the parts: the one way the hosts and the test world fill them.
    static PlatformServices Of(const Parts& parts);

    PreferenceStore* prefs = nullptr;
    ResourceLoader* resources = nullptr;
    SoundOutput* sound = nullptr;
    Gyroscope* gyroscope = nullptr;
    ScreenCapture* capture = nullptr;
    ShareSheet* share = nullptr;
    UriOpener* uri = nullptr;
    AnalyticsClient* analytics = nullptr;
    AnswerHistory* history = nullptr;
    // Folder of the built assets (localization table, fonts, icons, samples).
    std::filesystem::path assetsRoot;
    // The app's private temporary cache folder.
    std::filesystem::path temporaryCachePath;
    std::string packageId = KEYVORA_PACKAGE_ID;
    // Whether the host's start-up splash screen has finished.
    bool (*splashFinished)() = nullptr;
};

class Platform {
public:
    static void Install(const PlatformServices& services);
    static const PlatformServices& Services();

    static PreferenceStore& Prefs();
    static ResourceLoader& Resources();
    static SoundOutput& Sound();
    static Gyroscope& Gyro();
    static ScreenCapture& Capture();
    static ShareSheet& Share();
    static UriOpener& Uri();
    static AnalyticsClient& Analytics();
    static AnswerHistory& History();
    static const std::filesystem::path& AssetsRoot();
    static const std::filesystem::path& TemporaryCachePath();
    static const std::string& PackageId();
    static bool SplashFinished();
};

}  // namespace kv
