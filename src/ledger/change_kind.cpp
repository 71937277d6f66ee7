/*
 * Translates kinds of change to their stored codes and Portuguese names, and codes back to kinds,
 * through the one table kKinds.
 */
#include "ledger/change_kind.h"

#include <array>

namespace {

struct KindTexts {
    ChangeKind kind;
    const char* code;
    const char* name;
};

// The rows must follow the order of the enum, because textsOf uses the kind's value as the index:
// Close is 4 and takes the fifth row. The codes are what stored records hold, so changing one
// leaves older records unrecognised.
constexpr std::array kKinds{
    KindTexts{ChangeKind::Insert, "insert", "inclusão"},
    KindTexts{ChangeKind::Edit, "edit", "alteração"},
    KindTexts{ChangeKind::Delete, "delete", "exclusão"},
    KindTexts{ChangeKind::Reversal, "reversal", "estorno"},
    KindTexts{ChangeKind::Close, "close", "fechamento"},
    KindTexts{ChangeKind::Reopen, "reopen", "reabertura"},
    KindTexts{ChangeKind::ImportParadox, "import-paradox", "importação Paradox"},
    KindTexts{ChangeKind::ImportStatement, "import-statement", "importação de extrato"},
    KindTexts{ChangeKind::Restore, "restore", "restauração"},
    KindTexts{ChangeKind::Rekey, "rekey", "troca da senha das tabelas"},
};

const KindTexts& textsOf(ChangeKind kind)
{
    return kKinds[size_t(kind)];
}

} // namespace

QString ChangeKindName(ChangeKind kind)
{
    return QString::fromUtf8(textsOf(kind).name);
}

QString ChangeKindCode(ChangeKind kind)
{
    return QString::fromLatin1(textsOf(kind).code);
}

std::optional<ChangeKind> ChangeKindFromCode(const QString& code)
{
    for (const KindTexts& texts : kKinds)
        if (code == QLatin1String(texts.code))
            return texts.kind;
    // An unknown code is an ordinary result here, which callers must handle.
    return std::nullopt;
}
