#pragma once
// The password scrambling of earlier installations: their password table kept
// each accepted password with every byte shifted by a fixed constant. It is
// kept only to read those tables back (the import turns each unscrambled
// password into a hash); this program stores no scrambled passwords.
//
// A scrambled password is a sequence of bytes of the Windows Latin-1 code
// page, so the routine works on QByteArray: one byte in, one byte out;
// decoding the bytes into text is the caller's business.

#include <QByteArray>

// Each byte becomes (byte + shift) mod 256; the length is kept and the empty
// text gives the empty text. A negative shift undoes a positive one.
QByteArray ScramblePassword(const QByteArray& text, int shift);
