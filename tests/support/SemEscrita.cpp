/*
 * Makes a path unwritable by leaving only read rights (plus execute on folders) and, as root,
 * setting the Linux immutable flag; the reverse undoes both.
 */
#include "SemEscrita.h"

#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {
// Sets or clears the immutable flag; false when the file system or the
// process's rights do not allow it.
bool Imutavel(const QString &caminho, bool ligado)
{
    const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    // The flag is flipped only when its state differs from the one asked; if it already matches,
    // the result is true without a second call.
    if (ok && bool(flags & FS_IMMUTABLE_FL) != ligado) {
        flags ^= FS_IMMUTABLE_FL;
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}
} // namespace

bool TiraEscrita(const QString &caminho)
{
    QFileDevice::Permissions leitura = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    if (QFileInfo(caminho).isDir())
        leitura |= QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    QFile::setPermissions(caminho, leitura);
    // A non-root process is stopped by the rights alone, so only root depends on the flag.
    return geteuid() != 0 || Imutavel(caminho, true);
}

void DevolveEscrita(const QString &caminho)
{
    Imutavel(caminho, false);
    // In Qt's permission bits, 0x7777 is read, write and execute, and 0x6666 read and write, for
    // owner, user, group and others.
    QFile::setPermissions(caminho, QFileInfo(caminho).isDir() ? QFileDevice::Permissions(0x7777)
                                                               : QFileDevice::Permissions(0x6666));
}
