#pragma once
// The few DER encodings the signature attributes are made of.

#include <QByteArray>

// A tag, its length and its content.
QByteArray DerElement(unsigned char tag, const QByteArray& content);
// An OBJECT IDENTIFIER from its dotted text; empty when the text is not one.
QByteArray DerObjectIdentifier(const QByteArray& dotted);
