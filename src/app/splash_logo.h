#pragma once
// The maker's logo on the splash: a stack of gold coins beside the maker's
// name, 340 x 250 pixels. The splash shows its top 200 rows.

#include <QPixmap>

QPixmap SplashLogo();
