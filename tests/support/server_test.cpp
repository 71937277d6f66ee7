/*
 * Hands tests the program's shared cluster, starting it again if an earlier test left it stopped,
 * and fails when it cannot start.
 */
#include "server_test.h"

void ServerTest::SetUp()
{
    if (!PrivateServer::Available())
        GTEST_SKIP() << "PostgreSQL 15 server programs not installed (" << PrivateServer::BinaryFolder().toStdString()
                     << "): run scripts/deps.sh test";
    m_server = &PrivateServer::Shared();
    if (!m_server->Running() && !m_server->Start())
        FAIL() << "the private PostgreSQL cluster did not start: " << m_server->Failure().toStdString();
}
