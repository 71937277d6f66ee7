#pragma once
// One built page: the bands printed on it, in printing order, each with its
// position and the texts of the moment it printed. Field texts are not kept
// here but read from the run's rows when the page is placed (PlacePage), so
// a page of a long book costs a few bytes a row beyond the rows themselves.

#include <QString>

#include <cmath>
#include <cstdint>
#include <vector>

// Twelve bytes: a book of a million entries keeps a million of these.
struct BandPrint {
    std::int32_t topMicrons = 0; // µm from the paper's top edge (designs are in hundredths of mm)
    std::int32_t row = -1;       // the row its field texts print; -1: blank fields
    std::uint16_t band = 0;      // index into ReportLayout's bands
    std::uint16_t firstText = 0; // its captions and sums start here in ReportPage::texts

    double Top() const { return topMicrons / 1000.0; } // mm
    void SetTop(double mm) { topMicrons = static_cast<std::int32_t>(std::lround(mm * 1000.0)); }
};

struct ReportPage {
    std::vector<BandPrint> bands;
    std::vector<QString> texts;
};
