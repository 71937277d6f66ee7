#pragma once
// A test's own installation and the start-up road up to its login window:
// the four tables in a temporary folder that the alias leads to, the splash
// made by the form factory, and its timer run as the message loop runs it.

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class TFSenha;

class StartUpRoad : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The four tables, the password table holding hashes of the passwords.
    void makeInstallation(const QStringList& passwords);
    // The hand-off, up to the login window active with the focus in its box.
    void reachLogin(const QStringList& passwords);
    // Types into the password box, then presses the key.
    void type(const QString& password, int key);
    // Lets released windows go; true when the login window is gone.
    bool loginGone();

    QTemporaryDir dir;       // the installation's folder
    QPointer<TFSenha> login; // the login window while it exists
};

// Lets windows released by the last message go.
void finishMessage();
