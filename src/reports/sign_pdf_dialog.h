#pragma once
// The window "Assinar digitalmente": signs a PDF file the program has just
// printed, where it lies. The certificate file (an A1 certificate, .p12 or
// .pfx) is typed or picked with "Escolher..."; its path is remembered for the
// next time (in the program's configuration, beside the printer), never its
// password, which is typed into a box that does not show it and emptied
// after each try. For a term, "Carimbo" shows the signature in a stamp
// below the signature lines. "Assinar" signs (SignPdfFile: an incremental
// update, earlier signatures kept); a certificate or a file that cannot sign
// is told in an error box and the window stays for another try.

#include <QDialog>
#include <QString>

class QCheckBox;
class QLineEdit;
class QPushButton;

class TSignPdfDialog final : public QDialog {
    Q_OBJECT

public:
    // `term`: the file is a term, whose page has the signature area.
    TSignPdfDialog(QString file, bool term, QWidget* parent = nullptr);

    // Who signed, once the window was accepted.
    const QString& Signer() const { return m_signer; }

    QLineEdit* Edit1;     // the certificate file
    QPushButton* Button1; // "Escolher..."
    QLineEdit* Edit2;     // the certificate's password
    QCheckBox* CheckBox1; // "Carimbo", for a term only
    QPushButton* BitBtn1; // "Assinar"
    QPushButton* BitBtn2; // "Cancela"

private:
    void Button1Click();
    void BitBtn1Click();

    QString m_file;
    QString m_signer;
};
