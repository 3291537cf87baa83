/*
 * Builds the services of the running system in one constructor and packs them into the structure
 * that the main window takes. The initialisers run in the order the class declares its members, so
 * the services that mainWindow_ is given are complete by then.
 */
#include "app/SystemServices.h"

#include "app/SystemAudioProbe.h"
#include "app/Version.h"
#include "composition/GlassCompositionProbe.h"
#include "platform/CounterClock.h"
#include "platform/LibraryLoader.h"
#include "platform/LocalTimeSource.h"
#include "platform/LocaleSource.h"
#include "platform/OsVersion.h"
#include "platform/UtcTimeSource.h"
#include "platform/Widen.h"
#include "reports/RunTestText.h"

SystemServices::SystemServices()
    : dwm_(platform::SystemLibraryLoader()),
      composition_(platform::ReadOsVersionNumbers(platform::SystemOsVersionSource()), dwm_),
      regionalSettings_(platform::SystemLocaleSource()),
      stopwatchTimebase_(platform::SystemCounterClock()),
      mainWindow_{composition_,
                  {stopwatchTimebase_,
                   [] {
                       return composition::GlassCompositionProbe(platform::SystemOsVersionSource(),
                                                                 platform::SystemLibraryLoader());
                   },
                   [this](std::int32_t milliseconds, bool glassCompositionOn) {
                       // Time and regional settings are asked for at each call, so a text follows
                       // a later Reload(). The lambda keeps `this`, which stays good because the
                       // class cannot be copied. The Current() further down is called once, during
                       // construction.
                       return reports::RunTestText(milliseconds, glassCompositionOn,
                                                   platform::SystemLocalTimeSource().Now(),
                                                   regionalSettings_.Current());
                   }},
                  platform::SystemUtcTimeSource(),
                  platform::SystemOsVersionSource(),
                  regionalSettings_.Current(),
                  platform::Widen(VITROLUX_FILE_VERSION_TEXT),
                  MakeSystemAudioProbe,
                  std::nullopt} {}
