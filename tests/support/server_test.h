#pragma once
// The fixture of every test on the office server: the program's private
// cluster (private_server.h), skipped with the reason only where the
// PostgreSQL server programs are not installed.

#include "private_server.h"

#include <gtest/gtest.h>

class ServerTest : public ::testing::Test {
protected:
    void SetUp() override;
    PrivateServer& Server() { return *m_server; }

private:
    PrivateServer* m_server = nullptr;
};
