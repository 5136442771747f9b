#pragma once
// A status object of the client library's interface API, given back to the
// library with the object.

#include <firebird/Interface.h>

class StatusFb {
public:
    StatusFb() : status_(Firebird::fb_get_master_interface()->getStatus()), envelope_(status_) {}
    ~StatusFb() { status_->dispose(); }
    StatusFb(const StatusFb &) = delete;
    StatusFb &operator=(const StatusFb &) = delete;

    Firebird::CheckStatusWrapper *operator->() { return &envelope_; }
    Firebird::CheckStatusWrapper *Ptr() { return &envelope_; }
    bool Falhou() const { return (envelope_.getState() & Firebird::IStatus::STATE_ERRORS) != 0; }
    // The legacy status vector of the error, for Database::Falha.
    const intptr_t *Vetor() const { return envelope_.getErrors(); }

private:
    Firebird::IStatus *status_;
    Firebird::CheckStatusWrapper envelope_;
};
