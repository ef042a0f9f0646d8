/* Preloaded into a GLFW program by the measuring scripts: counts the frames it shows, at
   glfwSwapBuffers and, for a window shown by copying boxes of its back buffer to the front,
   at the one glFlush that ends each such frame, and notes when the first was shown. The counts
   go into the small shared file named by SWAP_COUNT_FILE. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>
typedef struct GLFWwindow GLFWwindow;
static uint64_t* counter;  /* [0] frames shown, [1] CLOCK_MONOTONIC ns of the first */
static int opened;
static void (*real_swap)(GLFWwindow*);
static void (*real_flush)(void);
static void count_frame(void) {
  if (!opened) {
    opened = 1;
    const char* path = getenv("SWAP_COUNT_FILE");
    int fd = path ? open(path, O_RDWR | O_CREAT, 0644) : -1;
    if (fd >= 0 && ftruncate(fd, 16) == 0) {
      void* m = mmap(0, 16, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
      counter = m == MAP_FAILED ? 0 : (uint64_t*)m;
    }
    if (fd >= 0) close(fd);
  }
  if (!counter) return;
  if (__atomic_load_n(&counter[1], __ATOMIC_RELAXED) == 0) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    __atomic_store_n(&counter[1], (uint64_t)t.tv_sec * 1000000000u + (uint64_t)t.tv_nsec, __ATOMIC_RELAXED);
  }
  __atomic_add_fetch(&counter[0], 1, __ATOMIC_RELAXED);
}
void glfwSwapBuffers(GLFWwindow* w) {
  if (!real_swap) real_swap = (void (*)(GLFWwindow*))dlsym(RTLD_NEXT, "glfwSwapBuffers");
  count_frame();
  real_swap(w);
}
void glFlush(void) {
  if (!real_flush) real_flush = (void (*)(void))dlsym(RTLD_NEXT, "glFlush");
  count_frame();
  real_flush();
}
