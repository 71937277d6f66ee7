/*
 * Builds the XMP packet as one byte string, by joining pieces of markup rather than through an XML
 * writer. XmpPacket writes the opening, one description per schema and the closing; the helpers
 * below wrap what they are given as it stands, so free text goes through xml first. When the
 * metadata has entries of its own, their list is walked twice: once for the values and once for
 * the schema that declares them.
 */
#include "platform/report/xmp_packet.h"

namespace {

// For text content: markup characters become entities, so a title "A & B" is written as "A &amp;
// B". Apply it once only, or the ampersand of an entity is escaped again.
QByteArray xml(const QString& text)
{
    return text.toHtmlEscaped().toUtf8();
}

// One rdf:Description of the document, with the schema's namespace.
QByteArray description(const char* prefix, const char* uri, const QByteArray& properties)
{
    // Starting from a QByteArray makes each + a joining of bytes; two plain character pointers
    // could not be added.
    return QByteArray("  <rdf:Description rdf:about=\"\" xmlns:") + prefix + "=\"" + uri + "\">\n" + properties
           + "  </rdf:Description>\n";
}

// The value is not escaped here because it may itself be markup, as the rdf:Alt of the title is.
// Callers pass plain text through xml beforehand.
QByteArray property(const char* name, const QByteArray& value)
{
    return QByteArray("   <") + name + '>' + value + "</" + name + ">\n";
}

// The PDF/A extension schema that tells a validator what the program's
// own properties are.
QByteArray ownSchema(const QList<MetadataEntry>& entries)
{
    QByteArray properties;
    // The key is written without escaping: it is also the local part of an element name in
    // XmpPacket, so it must be a valid XML name within Latin-1.
    for (const MetadataEntry& entry : entries)
        properties += "        <rdf:li rdf:parseType=\"Resource\">\n"
                      "         <pdfaProperty:name>"
                      + entry.key.toLatin1()
                      + "</pdfaProperty:name>\n"
                        "         <pdfaProperty:valueType>Text</pdfaProperty:valueType>\n"
                        "         <pdfaProperty:category>external</pdfaProperty:category>\n"
                        "         <pdfaProperty:description>"
                      + xml(entry.description)
                      + "</pdfaProperty:description>\n"
                        "        </rdf:li>\n";
    // The prefix and namespace declared here must stay equal to those XmpPacket gives the entries'
    // description, or the declarations no longer cover those properties.
    return "  <rdf:Description rdf:about=\"\" xmlns:pdfaExtension=\"http://www.aiim.org/pdfa/ns/extension/\""
           " xmlns:pdfaSchema=\"http://www.aiim.org/pdfa/ns/schema#\""
           " xmlns:pdfaProperty=\"http://www.aiim.org/pdfa/ns/property#\">\n"
           "   <pdfaExtension:schemas>\n"
           "    <rdf:Bag>\n"
           "     <rdf:li rdf:parseType=\"Resource\">\n"
           "      <pdfaSchema:schema>Livro Caixa</pdfaSchema:schema>\n"
           "      <pdfaSchema:namespaceURI>"
           + QByteArray(kOwnXmpNamespace)
           + "</pdfaSchema:namespaceURI>\n"
             "      <pdfaSchema:prefix>lc</pdfaSchema:prefix>\n"
             "      <pdfaSchema:property>\n"
             "       <rdf:Seq>\n"
           + properties
           + "       </rdf:Seq>\n"
             "      </pdfaSchema:property>\n"
             "     </rdf:li>\n"
             "    </rdf:Bag>\n"
             "   </pdfaExtension:schemas>\n"
             "  </rdf:Description>\n";
}

} // namespace

QByteArray XmpPacket(const PdfMetadata& metadata)
{
    // ISO form to the second, such as 2024-05-03T14:07:09, all ASCII, so it needs no escaping; an
    // invalid date gives an empty value.
    const QByteArray moment = metadata.created.toString(Qt::ISODate).toLatin1();
    // The three bytes in the begin attribute are the byte-order mark in UTF-8, which marks the
    // packet's encoding.
    QByteArray packet = "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
                        "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
                        " <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n";
    packet += description("pdfaid", "http://www.aiim.org/pdfa/ns/id/",
                          property("pdfaid:part", "1") + property("pdfaid:conformance", "B"));
    packet +=
        description("dc", "http://purl.org/dc/elements/1.1/",
                    property("dc:format", "application/pdf")
                        + property("dc:title", "<rdf:Alt><rdf:li xml:lang=\"x-default\">" + xml(metadata.title)
                                                   + "</rdf:li></rdf:Alt>")
                        + property("dc:creator", "<rdf:Seq><rdf:li>" + xml(metadata.author) + "</rdf:li></rdf:Seq>"));
    packet += description("xmp", "http://ns.adobe.com/xap/1.0/",
                          property("xmp:CreatorTool", xml(metadata.creator)) + property("xmp:CreateDate", moment));
    packet += description("pdf", "http://ns.adobe.com/pdf/1.3/", property("pdf:Producer", xml(metadata.producer)));
    if (!metadata.entries.isEmpty()) {
        QByteArray own;
        for (const MetadataEntry& entry : metadata.entries) {
            // Kept in a variable because property takes a bare pointer, which must stay valid
            // during the call. A key "Periodo" gives the element lc:Periodo.
            const QByteArray name = "lc:" + entry.key.toLatin1();
            own += property(name.constData(), xml(entry.value));
        }
        packet += description("lc", kOwnXmpNamespace, own);
        packet += ownSchema(metadata.entries);
    }
    packet += " </rdf:RDF>\n"
              "</x:xmpmeta>\n"
              "<?xpacket end=\"w\"?>";
    return packet;
}
