// The core runs in a page that has no files and no console. The C library
// keeps a way to them for its own error paths (a message before an
// abort): here they lead nowhere, each call answering EBADF, so that the
// module imports nothing and the page instantiates it with no imports.
#include <cstdint>

extern "C" {

std::int32_t __imported_wasi_snapshot_preview1_fd_write(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {
  return 8;
}
std::int32_t __imported_wasi_snapshot_preview1_fd_seek(std::int32_t, std::int64_t, std::int32_t, std::int32_t) {
  return 8;
}
std::int32_t __imported_wasi_snapshot_preview1_fd_close(std::int32_t) { return 8; }

}  // extern "C"
