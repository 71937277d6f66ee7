// The names a screen reader reads: a box named by its label, without the
// colon and the access-key mark the label shows; a picture button named by
// its hint, unless it was named otherwise.

#include "platform/forms/accessible_names.h"
#include "platform/forms/speed_button.h"

#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

TEST(AccessibleNames, ABoxIsNamedByItsLabel)
{
    const struct {
        const char* label;
        const char* name;
    } cases[] = {
        {"Data :", "Data"},
        {"Histórico contém :", "Histórico contém"},
        {"&Procurar por:", "Procurar por"},
        {"Entradas && saídas :", "Entradas & saídas"},
        {"Digite a Senha :", "Digite a Senha"},
        {"Vai para a próxima pagina.", "Vai para a próxima pagina"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        QWidget window;
        auto* label = new QLabel(QString::fromUtf8(c.label), &window);
        auto* box = new QLineEdit(&window);
        NameByLabel(label, box);
        EXPECT_EQ(label->buddy(), box);
        EXPECT_EQ(box->accessibleName().toStdString(), c.name);
    }
}

TEST(AccessibleNames, APictureButtonIsNamedByItsHintUnlessNamedItself)
{
    TSpeedButton hinted;
    hinted.SetHint(QStringLiteral("Salva o Lançamento atual."));
    EXPECT_EQ(hinted.accessibleName(), QStringLiteral("Salva o Lançamento atual"));
    hinted.SetHint(QStringLiteral("Imprimir."));
    EXPECT_EQ(hinted.accessibleName(), QStringLiteral("Imprimir")) << "a new hint, a new name";

    TSpeedButton named;
    named.setAccessibleName(QStringLiteral("Primeira página"));
    named.SetHint(QStringLiteral("Vai para a primeira página."));
    EXPECT_EQ(named.accessibleName(), QStringLiteral("Primeira página"));
}

} // namespace
