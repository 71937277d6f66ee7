/*
 * Turns a tar archive into a list of members and a list of members back into a tar archive, so
 * that a test can change what lies between. A test unpacks, edits the members, recomputes the
 * manifest if it should agree with them, and writes. The manifest is itself one of the members and
 * is rewritten in place, so recomputing must come after the edits and before the writing. A member
 * looked up in vain fails the test but does not stop it.
 */
#include "hand_made_archive.h"

#include "test_files.h"

#include "platform/errors/errors.h"
#include "platform/table/table_file.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

constexpr qint64 kBlock = 512;

// Rounds up to whole blocks: 0 stays 0, 1 and 512 give 512, 513 gives 1024.
qint64 padded(qint64 size)
{
    return (size + kBlock - 1) / kBlock * kBlock;
}

// Fills the fields at their fixed offsets and leaves the rest zero. The name must fit in the first
// 100 bytes.
QByteArray header(const ArchiveMember& member)
{
    QByteArray block(kBlock, '\0');
    const auto put = [&](int at, const QByteArray& text) { block.replace(at, text.size(), text); };
    const qint64 size = member.declaredSize >= 0 ? member.declaredSize : member.data.size();
    put(0, member.name.toUtf8());
    put(100, "0000600");
    put(108, "0000000");
    put(116, "0000000");
    // Eleven octal digits: 1000 bytes become 00000001750.
    put(124, QByteArray::number(size, 8).rightJustified(11, '0'));
    put(136, "00000000000");
    put(156, QByteArray(1, member.type));
    put(257, QByteArray("ustar\0"
                        "00",
                        8));
    // The checksum is taken with its own field counted as eight spaces, so they go in before the
    // sum and are overwritten after it.
    put(148, "        ");
    int sum = 0;
    // Summed as unsigned, or the bytes of an accented name would count as negative.
    for (const char c : block)
        sum += static_cast<unsigned char>(c);
    put(148, QByteArray::number(sum, 8).rightJustified(6, '0') + QByteArray("\0 ", 2));
    return block;
}

QJsonObject entryFor(const ArchiveMember& member)
{
    // Describes the data really held, even when the header declares another size.
    return {{"arquivo", member.name},
            {"bytes", qint64(member.data.size())},
            {"sha256", QString::fromLatin1(QCryptographicHash::hash(member.data, QCryptographicHash::Sha256).toHex())}};
}

qint64 rowsOf(const QByteArray& data, const QString& key)
{
    const std::unique_ptr<QTemporaryDir> dir = newTestDir();
    writeBytes(dir->filePath("tabela"), data);
    try {
        return TableFile::open(dir->filePath("tabela"), {key}, TableFile::Access::ReadOnly)->rowCount();
    } catch (const Exception&) {
        return 0; // not a table under that key: no rows to record
    }
}

} // namespace

QList<ArchiveMember> UnpackArchive(const QByteArray& archive)
{
    QList<ArchiveMember> members;
    for (qint64 at = 0; at + kBlock <= archive.size();) {
        const QByteArray block = archive.mid(at, kBlock);
        // An all-zero block marks the end of the archive.
        if (block.count('\0') == kBlock)
            break;
        ArchiveMember member;
        member.name = QString::fromUtf8(block.left(100).constData());
        // The size is read as octal; declaredSize stays -1, so an unchanged member is written back
        // with its data's size.
        const qint64 size = block.mid(124, 11).toLongLong(nullptr, 8);
        member.type = block[156];
        member.data = archive.mid(at + kBlock, size);
        members << member;
        at += kBlock + padded(size);
    }
    return members;
}

ArchiveMember& MemberNamed(QList<ArchiveMember>& members, const QString& name)
{
    for (ArchiveMember& member : members)
        if (member.name == name)
            return member;
    ADD_FAILURE() << "no member " << name.toStdString();
    // Static, so the reference outlives the call; it is shared by all failed lookups.
    static ArchiveMember none;
    return none;
}

void WriteArchive(const QString& path, const QList<ArchiveMember>& members)
{
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    qint64 at = 0;
    for (const ArchiveMember& member : members) {
        const qint64 size = member.declaredSize >= 0 ? member.declaredSize : member.data.size();
        out.write(header(member));
        out.write(member.data);
        // Advances by the declared size, not the bytes written: 10 bytes declared as 5000 put the
        // next header 5632 bytes on.
        at += kBlock + padded(size);
        ASSERT_TRUE(out.seek(at)); // past the data: a hole up to the next header
    }
    out.write(QByteArray(2 * kBlock, '\0'));
}

void RecomputeManifest(QList<ArchiveMember>& members, const QString& key)
{
    // This reference is held to the end, so the list must not grow or shrink meanwhile.
    ArchiveMember& manifestMember = MemberNamed(members, "manifesto.json");
    QJsonObject manifest = QJsonDocument::fromJson(manifestMember.data).object();
    QJsonArray tables;
    for (const QJsonValue& value : manifest.value("tabelas").toArray()) {
        const ArchiveMember& table = MemberNamed(members, value.toObject().value("arquivo").toString());
        // Built afresh: any other field the old entry had is dropped, while the manifest's other
        // keys stay.
        QJsonObject entry = entryFor(table);
        entry.insert("linhas", rowsOf(table.data, key));
        tables << entry;
    }
    manifest.insert("tabelas", tables);
    if (manifest.contains("folhas"))
        manifest.insert(
            "folhas", entryFor(MemberNamed(members, manifest.value("folhas").toObject().value("arquivo").toString())));
    manifestMember.data = QJsonDocument(manifest).toJson();
}
