#pragma once
// A folder with almost no room, for tests of writes on a full disk. Where
// the test may mount one (it runs as root), the folder becomes a small
// tmpfs of its own and Fill takes its last free byte; elsewhere Fill puts a
// file-size limit of 0 on the whole test process instead (RLIMIT_FSIZE, with
// SIGXFSZ ignored), so that no file can be written at all. Free gives the
// room back either way.

#include <QString>

class SmallDisk {
public:
    // The folder must exist and be empty; make it before anything is put in it.
    explicit SmallDisk(const QString& folder);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    void Fill();
    void Free();
    bool Mounted() const { return m_mounted; }

private:
    QString m_folder;
    bool m_mounted = false; // a tmpfs of our own is on the folder
};
