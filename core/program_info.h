#pragma once
// What the programs of the suite say about themselves: the suite's version
// and the pieces of their banners.

#include <string>
#include <string_view>

#include "platform/console.h"

namespace talvo {

// The version every program of the suite shows, and that polls and receipts
// carry.
inline constexpr std::string_view SuiteVersion = "1.40";

// The maker's name that heads the banners of TALVOU, TALVOLIB and TALVOEVT.
inline constexpr std::string_view MakerName = "TALVO Veldoran";

// "TALVO V.E.L.D.O. <utility>", the title of the modem selection utility and,
// with the version, of the utilities below.
std::string SuiteTitle(std::string_view utility);
// "TALVO V.E.L.D.O. <utility> - Version 1.40".
std::string VersionedTitle(std::string_view utility);
// The versioned title between two empty lines: the banner of TALVORTE,
// TALVOCON, TALVOEX and TALVOPAC.
void WriteTitleBanner(Console& console, std::string_view utility);

}  // namespace talvo
