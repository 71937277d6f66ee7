#pragma once
// The elements of a band, or of the page, in printing order: a later element
// prints over an earlier one where they overlap. The list owns them.

#include "platform/report/report_font.h"
#include "platform/report/qr_printable.h"

#include <QString>

#include <memory>
#include <type_traits>
#include <vector>

class ElementList {
public:
    // `defaultFont` is the report's default font, read as each element is added.
    explicit ElementList(const ReportFont& defaultFont) : m_defaultFont(&defaultFont) {}

    // Adds an element at the end of the printing order; a text element starts
    // with the report's default font.
    template <class T>
    T* Add(const QString& name)
    {
        auto element = std::make_unique<T>(name);
        if constexpr (std::is_base_of_v<TQRCustomLabel, T>)
            element->SetFont(*m_defaultFont);
        T* result = element.get();
        m_elements.push_back(std::move(element));
        return result;
    }

    const std::vector<std::unique_ptr<TQRPrintable>>& Elements() const { return m_elements; }

private:
    const ReportFont* m_defaultFont; // the owning report's
    std::vector<std::unique_ptr<TQRPrintable>> m_elements;
};
