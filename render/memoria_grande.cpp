// The command's allocation of large blocks. A picture at --escala 8 is tens
// of megabytes that are written once from end to end, and a fresh block
// costs a page fault for every 4 KiB first touched: on a virtual machine that
// is most of the time such a picture takes. Large blocks are therefore
// aligned to 2 MiB and offered to the kernel for transparent huge pages
// (madvise), one fault per 2 MiB where the system allows it; elsewhere the
// advice is ignored and nothing changes. Everything still comes from malloc
// and goes back through free.
//
// Only the command's executable holds these replacements of the global
// operator new and delete; the libraries and the tests keep the standard
// ones, and so do sanitized builds, whose runtime provides its own.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)

#include <sys/mman.h>

#include <cstdlib>
#include <new>

namespace {

constexpr std::size_t kBloqueGrande = std::size_t{4} << 20;
constexpr std::size_t kPaginaEnorme = std::size_t{2} << 20;

void* Reservar(std::size_t n) noexcept {
  if (n < kBloqueGrande) return std::malloc(n == 0 ? 1 : n);
  void* p = nullptr;
  if (posix_memalign(&p, kPaginaEnorme, n) != 0) return nullptr;
  madvise(p, n, MADV_HUGEPAGE);  // advice only: a refusal changes nothing
  return p;
}

// As the standard operator new: the new-handler gets its chances to free
// memory before std::bad_alloc.
void* ReservarOFallar(std::size_t n) {
  while (true) {
    if (void* p = Reservar(n)) return p;
    std::new_handler manejador = std::get_new_handler();
    if (manejador == nullptr) throw std::bad_alloc();
    manejador();
  }
}

}  // namespace

void* operator new(std::size_t n) { return ReservarOFallar(n); }
void* operator new[](std::size_t n) { return ReservarOFallar(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return Reservar(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return Reservar(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

#endif
