// Preloaded into the program under test (LD_PRELOAD) to make one read of
// standard input, or one write of standard output, fail as a broken device
// or a closed descriptor would:
//   FAULT_READ_AT=k    the k-th read of descriptor 0 fails (k from 1)
//   FAULT_READ_ERROR   EIO (the default) or EBADF
//   FAULT_WRITE_AT=k   the k-th write of descriptor 1 fails with EIO
//   FAULT_COUNTS=path  at exit, "reads writes later" go there: the reads of
//                      descriptor 0, the writes of descriptor 1, and the
//                      reads made after the failed write
// Every other call goes to the C library unchanged.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

long reads = 0, writes = 0;
long reads_at_failed_write = -1; // none has failed

long setting(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::atol(value) : 0;
}

int read_error()
{
    const char* value = std::getenv("FAULT_READ_ERROR");
    return value && std::strcmp(value, "EBADF") == 0 ? EBADF : EIO;
}

template <class Function> Function next(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// Count the reads of standard input and the writes of standard output;
// true for the one that must fail.
bool read_fails(int fd) { return fd == 0 && ++reads == setting("FAULT_READ_AT"); }
bool write_fails(int fd)
{
    if (fd != 1 || ++writes != setting("FAULT_WRITE_AT"))
        return false;
    reads_at_failed_write = reads;
    return true;
}

__attribute__((destructor)) void write_counts()
{
    const char* path = std::getenv("FAULT_COUNTS");
    if (path == nullptr)
        return;
    char text[64];
    const long later = reads_at_failed_write < 0 ? 0 : reads - reads_at_failed_write;
    const int length = std::snprintf(text, sizeof text, "%ld %ld %ld\n", reads, writes, later);
    const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd >= 0) {
        next<ssize_t (*)(int, const void*, size_t)>("write")(fd, text, length);
        close(fd);
    }
}

} // namespace

extern "C" ssize_t read(int fd, void* buffer, size_t size)
{
    if (read_fails(fd)) {
        errno = read_error();
        return -1;
    }
    return next<ssize_t (*)(int, void*, size_t)>("read")(fd, buffer, size);
}

extern "C" ssize_t write(int fd, const void* buffer, size_t size)
{
    if (write_fails(fd)) {
        errno = EIO;
        return -1;
    }
    return next<ssize_t (*)(int, const void*, size_t)>("write")(fd, buffer, size);
}

extern "C" ssize_t writev(int fd, const iovec* pieces, int count)
{
    if (write_fails(fd)) {
        errno = EIO;
        return -1;
    }
    return next<ssize_t (*)(int, const iovec*, int)>("writev")(fd, pieces, count);
}
