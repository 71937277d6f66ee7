/*
 * Builds a band, handing the default font on to its element list.
 */
#include "platform/report/qr_band.h"

TQRBand::TQRBand(const QString& name, TQRBandType type, const ReportFont& defaultFont)
    : m_name(name), m_type(type), m_elements(defaultFont)
{}
