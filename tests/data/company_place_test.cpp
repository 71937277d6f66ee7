// A company's place is one text: a server address is kept as typed wherever
// it goes (the chosen place, a table's name, a message, the comparison of
// two places), a folder as a folder; an address that names no company, or
// holds a password, is refused with why, never repeating the password.

#include "data/company_place.h"
#include "data/data_folder.h"
#include "platform/errors/errors.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kAddress = QStringLiteral("postgresql://ana@servidor/escritorio?empresa=padaria");

TEST(CompanyPlace, AServerAddressIsKeptAsTypedAndAFolderAsAFolder)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    EXPECT_EQ(ChooseDataFolder(kAddress, folder.path()), kAddress);
    EXPECT_EQ(PlaceOf(kAddress), kAddress);
    EXPECT_EQ(PlaceOf(folder.path()), folder.path());
    EXPECT_EQ(PlaceTablePath(kAddress, QStringLiteral("Movtos.DB")), kAddress + QStringLiteral("#Movtos.DB"));
    EXPECT_EQ(PlaceTablePath(folder.path() + u'/', QStringLiteral("Movtos.DB")),
              QDir(folder.path()).filePath(QStringLiteral("Movtos.DB")));
    EXPECT_EQ(ShownPlace(kAddress), kAddress);
    EXPECT_EQ(ShownPlace(folder.path() + QStringLiteral("/./")), QDir::cleanPath(folder.path()));

    const struct {
        QString a, b;
        bool same;
    } pairs[] = {
        {kAddress, kAddress, true},
        {kAddress, QStringLiteral("postgresql://ana@servidor/escritorio?empresa=mercado"), false},
        {kAddress, folder.path(), false},
        {folder.path(), folder.path() + QStringLiteral("/"), true},
    };
    for (const auto& p : pairs) {
        SCOPED_TRACE((p.a + QStringLiteral(" / ") + p.b).toStdString());
        EXPECT_EQ(SamePlace(p.a, p.b), p.same);
    }
}

TEST(CompanyPlace, AnAddressThatIsNoCompanysIsRefusedWithWhy)
{
    const struct {
        QString given;
        const char* said;
    } cases[] = {
        {QStringLiteral("postgresql://ana:segredo@servidor/escritorio?empresa=padaria"), "PGPASSWORD"},
        {QStringLiteral("postgresql://servidor/escritorio"), "empresa"},
        {QStringLiteral("postgres://servidor/escritorio?empresa=Padaria%20Central"), "empresa"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given.toStdString());
        try {
            PlaceOf(c.given);
            ADD_FAILURE() << "taken";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.said))) << e.Message().toStdString();
            EXPECT_FALSE(e.Message().contains(QStringLiteral("segredo"))) << e.Message().toStdString();
        }
    }
}

} // namespace
