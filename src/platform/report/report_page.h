#pragma once
// One built page: the bands printed on it, in printing order, each with its
// position and the texts of the moment it printed. Field texts are not kept
// here but read from the run's rows when the page is placed (PlacePage), so
// a page of a long book costs a few bytes a row beyond the rows themselves.

#include <QString>

#include <vector>

struct BandPrint {
    int band = 0;       // index into ReportLayout's bands
    double top = 0;     // mm from the paper's top edge
    int row = -1;       // the row its field texts print; -1: blank fields
    int firstText = 0;  // its captions and sums start here in ReportPage::texts
};

struct ReportPage {
    std::vector<BandPrint> bands;
    std::vector<QString> texts;
};
