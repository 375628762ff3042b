#pragma once

#include <QString>

// What the program file says of itself beside its version number, and where its maker is found.
namespace VersionInformation {

// The legal notice of the program's version information.
QString LegalCopyright();
// The maker's web address without its scheme ("www.example.com"), a value of the installation;
// empty when the installation names none.
QString MakerWebAddress();

} // namespace VersionInformation
