#include "platform/report/pdf_file.h"

#include "platform/table/storage_fault.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>

namespace {

// At least this much of the end is kept: enough for the writer's last xref
// entries, trailer and startxref.
constexpr qsizetype kTailBytes = 4096;

int trailerNumber(const QByteArray& trailer, const char* pattern)
{
    const auto match = QRegularExpression(QString::fromLatin1(pattern)).match(QString::fromLatin1(trailer));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The file's identifier, "/ID [<...> <...>]", which every trailer of the
// file repeats (PDF/A requires it of the last one); empty when it has none.
QByteArray trailerId(const QByteArray& trailer)
{
    const auto match = QRegularExpression(QStringLiteral(R"(/ID\s*\[\s*<[0-9A-Fa-f]*>\s*<[0-9A-Fa-f]*>\s*\])"))
                           .match(QString::fromLatin1(trailer));
    return match.hasMatch() ? match.captured(0).toLatin1() : QByteArray();
}

// A new file is missing by nature: what is missing when it cannot be made is
// its folder. And no right to write is the folder's when the folder is the
// one that refuses.
StorageFault folderFault(const QString& fileName, StorageFault fault)
{
    const QFileInfo where(QFileInfo(fileName).absolutePath());
    if (fault == StorageFault::Missing && !where.isDir())
        return StorageFault::MissingFolder;
    if (fault == StorageFault::ReadOnlyFile && !where.isWritable())
        return StorageFault::ReadOnlyFolder;
    return fault;
}

} // namespace

PdfFile::PdfFile(const QString& fileName) : m_file(fileName) {}

PdfFile::~PdfFile()
{
    Discard();
}

bool PdfFile::Begin()
{
    if (!m_file.open(QIODevice::WriteOnly)) {
        m_error = systemFailure(errno);
        return false;
    }
    return open(QIODevice::WriteOnly);
}

bool PdfFile::Commit(const PdfMetadata& metadata)
{
    // The writer's trailer names the info object, the catalogue, the object
    // count, where its xref section starts and the file's identifier.
    const qsizetype at = m_tail.lastIndexOf("trailer");
    const QByteArray trailer = at < 0 ? QByteArray() : m_tail.mid(at);
    const int size = trailerNumber(trailer, R"(/Size\s+(\d+))");
    const int infoObject = trailerNumber(trailer, R"(/Info\s+(\d+)\s+0\s+R)");
    const int root = trailerNumber(trailer, R"(/Root\s+(\d+)\s+0\s+R)");
    const int previous = trailerNumber(trailer, R"(startxref\s+(\d+))");
    if (size < 0 || infoObject < 0 || root < 0 || previous < 0) {
        // A write that failed stopped the writer: its cause is the one to tell.
        if (m_error.isEmpty())
            m_error = failure(QStringLiteral("o PDF gerado não terminou como devia"));
        Discard();
        return false;
    }

    const qint64 objectAt = m_size + 1;
    QByteArray update = "\n" + QByteArray::number(infoObject) + " 0 obj\n" + InfoDictionary(metadata) + "\nendobj\n";
    const qint64 xrefAt = m_size + update.size();
    update += "xref\n" + QByteArray::number(infoObject) + " 1\n";
    update += QByteArray::number(objectAt).rightJustified(10, '0') + " 00000 n \n";
    update += "trailer\n<<\n/Size " + QByteArray::number(size) + "\n/Info " + QByteArray::number(infoObject)
              + " 0 R\n/Root " + QByteArray::number(root) + " 0 R\n/Prev " + QByteArray::number(previous) + "\n";
    if (const QByteArray id = trailerId(trailer); !id.isEmpty())
        update += id + "\n";
    update += ">>\n";
    update += "startxref\n" + QByteArray::number(xrefAt) + "\n%%EOF\n";

    if (write(update) != update.size() || !m_file.commit()) {
        if (m_error.isEmpty())
            m_error = systemFailure(errno);
        Discard();
        return false;
    }
    close();
    return true;
}

void PdfFile::Discard()
{
    if (m_file.isOpen()) {
        m_file.cancelWriting();
        m_file.commit(); // removes the scratch file
    }
    if (isOpen())
        close();
}

qint64 PdfFile::readData(char*, qint64)
{
    return -1;
}

qint64 PdfFile::writeData(const char* data, qint64 size)
{
    const qint64 written = m_file.write(data, size);
    if (written != size) {
        if (m_error.isEmpty())
            m_error = systemFailure(errno);
        return -1;
    }
    m_size += size;
    // Trimmed only once it holds twice what is kept: the writer writes many
    // small pieces, and moving the kept bytes for each would cost more than
    // writing them.
    m_tail.append(data, size);
    if (m_tail.size() > 2 * kTailBytes)
        m_tail.remove(0, m_tail.size() - kTailBytes);
    return size;
}

QString PdfFile::systemFailure(int error) const
{
    // Qt tells a full disk as a resource error when the number is gone.
    const StorageFault fault =
        m_file.error() == QFileDevice::ResourceError ? StorageFault::DiskFull : FaultOfErrno(error);
    if (fault == StorageFault::Other)
        return failure(QStringLiteral("erro %1 do sistema; verifique o disco e tente de novo").arg(error));
    return FailureText(
        QStringLiteral("Não foi possível gravar o arquivo %1").arg(QDir::toNativeSeparators(m_file.fileName())),
        folderFault(m_file.fileName(), fault));
}

QString PdfFile::failure(const QString& reason) const
{
    return QStringLiteral("Não foi possível gravar o arquivo %1: %2.")
        .arg(QDir::toNativeSeparators(m_file.fileName()), reason);
}
