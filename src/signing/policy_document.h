#pragma once
// A signature policy's document, as ICP-Brasil publishes each of its
// policies (a DER SignaturePolicy: the hash algorithm, the policy's
// information with its object identifier, and the hash of that information,
// signPolicyHash). A signature that declares the policy names its
// identifier and that hash, both read from the document: nothing of a
// policy is written into the program, whose copy could not be checked.

#include "signature_policy.h"

#include <QString>

// The policy the document at `file` describes; `arc` is the object
// identifier its own must lie under ("2.16.76.1.7.1.11.1" for the AD-RB
// policies of PAdES). Raises Exception, naming the file, when it cannot be
// read, is not a policy document, lies under another arc or has no hash.
SignaturePolicy ReadPolicyDocument(const QString& file, const QByteArray& arc);
