#include "statements/ofx_library.h"

#include "platform/errors/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <libofx/libofx.h>

#include <mutex>

namespace {

std::mutex& libraryMutex()
{
    static std::mutex mutex;
    return mutex;
}

// The library prints its parser's events, debug lines, warnings and errors
// to the standard error unless told otherwise; the user is told what went
// wrong in our own words instead.
void silenceLibrary()
{
    ofx_PARSER_msg = 0;
    ofx_DEBUG_msg = 0;
    ofx_DEBUG1_msg = 0;
    ofx_DEBUG2_msg = 0;
    ofx_DEBUG3_msg = 0;
    ofx_DEBUG4_msg = 0;
    ofx_DEBUG5_msg = 0;
    ofx_STATUS_msg = 0;
    ofx_INFO_msg = 0;
    ofx_WARNING_msg = 0;
    ofx_ERROR_msg = 0;
}

// The folder of the library's DTDs: OFX_DTD_PATH when set (the library's own
// rule), otherwise where the installed package keeps them.
QString dtdFolder()
{
    const QString fromEnvironment = qEnvironmentVariable("OFX_DTD_PATH");
    return fromEnvironment.isEmpty() ? QStringLiteral(LC_OFX_DTD_DIR) : fromEnvironment;
}

QString text(const char* value, int valid)
{
    return valid ? QString::fromUtf8(value).trimmed() : QString();
}

int onTransaction(const OfxTransactionData data, void* result)
{
    OfxTransaction t;
    t.account = text(data.account_id, data.account_id_valid);
    t.bankId = text(data.fi_id, data.fi_id_valid);
    t.name = text(data.name, data.name_valid);
    t.memo = text(data.memo, data.memo_valid);
    t.checkNumber = text(data.check_number, data.check_number_valid);
    t.reference = text(data.reference_number, data.reference_number_valid);
    t.amount = data.amount;
    t.hasAmount = data.amount_valid != 0;
    static_cast<OfxLibraryResult*>(result)->transactions.push_back(std::move(t));
    return 0;
}

int onAccount(const OfxAccountData data, void* result)
{
    auto* r = static_cast<OfxLibraryResult*>(result);
    const QString account = text(data.account_id, data.account_id_valid);
    if (!account.isEmpty() && !r->accounts.contains(account))
        r->accounts.append(account);
    return 0;
}

int onStatement(const OfxStatementData, void* result)
{
    static_cast<OfxLibraryResult*>(result)->statement = true;
    return 0;
}

} // namespace

OfxLibraryResult ReadWithLibofx(const QString& ofxText)
{
    const QString dtds = dtdFolder();
    if (!QFileInfo::exists(QDir(dtds).filePath(QStringLiteral("ofx160.dtd"))))
        throw Exception(QStringLiteral("O leitor de OFX não achou as suas definições (DTD) em %1: reinstale o "
                                       "pacote libofx7.")
                            .arg(QDir::toNativeSeparators(dtds)));

    QTemporaryFile copy(QDir(QDir::tempPath()).filePath(QStringLiteral("livrocaixa-extrato-XXXXXX.ofx")));
    const QByteArray utf8 = ofxText.toUtf8();
    if (!copy.open() || copy.write(utf8) != utf8.size() || !copy.flush())
        throw Exception(QStringLiteral("A cópia de leitura do extrato não pôde ser gravada em %1.")
                            .arg(QDir::toNativeSeparators(QDir::tempPath())));
    copy.close();

    OfxLibraryResult result;
    const std::lock_guard<std::mutex> hold(libraryMutex());
    silenceLibrary();
    LibofxContextPtr context = libofx_get_new_context();
    libofx_set_dtd_dir(context, QFile::encodeName(dtds + u'/').constData());
    ofx_set_transaction_cb(context, onTransaction, &result);
    ofx_set_account_cb(context, onAccount, &result);
    ofx_set_statement_cb(context, onStatement, &result);
    // The library's result says little (it reports a damaged file as read):
    // the caller checks what came out against the file itself.
    libofx_proc_file(context, QFile::encodeName(copy.fileName()).constData(), OFX);
    libofx_free_context(context);
    return result;
}
