#pragma once
// A test of the report parameter windows: an installation, the three report
// forms the data module's start creates, and the main window shown and
// active; every window deleted and every reference emptied at the end.

#include "installation.h"

#include <gtest/gtest.h>

class ReportWindowsFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    Installation tables;
};
