/*
 * Gives the OpenSSL handles used for signing a single owner, so that they are released on every
 * way out of a function, exceptions included.
 */
#pragma once
// OpenSSL's objects owned by unique_ptr, each freed by its own routine.

#include <openssl/cms.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include <memory>

// The routine is part of the type, so the deleter has no state to carry and a pointer cannot be
// paired with the wrong routine at run time.
template <auto Free>
struct OpenSslFree {
    template <class T>
    void operator()(T* object) const
    {
        Free(object);
    }
};

// The chain's certificates go with it.
inline void FreeCertificates(STACK_OF(X509) * certificates)
{
    // sk_X509_free would release the stack alone and leak the certificates in it.
    sk_X509_pop_free(certificates, X509_free);
}

using BioPtr = std::unique_ptr<BIO, OpenSslFree<BIO_free>>;
using CmsPtr = std::unique_ptr<CMS_ContentInfo, OpenSslFree<CMS_ContentInfo_free>>;
using KeyPtr = std::unique_ptr<EVP_PKEY, OpenSslFree<EVP_PKEY_free>>;
using MdContextPtr = std::unique_ptr<EVP_MD_CTX, OpenSslFree<EVP_MD_CTX_free>>;
using Pkcs12Ptr = std::unique_ptr<PKCS12, OpenSslFree<PKCS12_free>>;
using X509Ptr = std::unique_ptr<X509, OpenSslFree<X509_free>>;
using X509StackPtr = std::unique_ptr<STACK_OF(X509), OpenSslFree<FreeCertificates>>;
