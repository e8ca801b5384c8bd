#pragma once

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace kordevan::testing {

// Watches SDL's own allocations while it lives: the largest single request
// is kept, and any request above `limit` is refused as if memory had run out,
// so nothing of that size is ever really taken.
class SdlAllocations {
public:
    explicit SdlAllocations(std::size_t limit)
    {
        limit_ = limit;
        largest_ = 0;
        SDL_GetMemoryFunctions(&malloc_, &calloc_, &realloc_, &free_);
        SDL_SetMemoryFunctions(&watchMalloc, &watchCalloc, &watchRealloc, free_);
    }
    ~SdlAllocations() { SDL_SetMemoryFunctions(malloc_, calloc_, realloc_, free_); }
    SdlAllocations(const SdlAllocations&) = delete;
    SdlAllocations& operator=(const SdlAllocations&) = delete;

    std::size_t largest() const { return largest_; }
    void forget() { largest_ = 0; }

private:
    static bool allowed(std::size_t size)
    {
        largest_ = std::max(largest_, size);
        return size <= limit_;
    }
    static void* watchMalloc(std::size_t size) { return allowed(size) ? malloc_(size) : nullptr; }
    static void* watchCalloc(std::size_t count, std::size_t size)
    {
        return count && size > SIZE_MAX / count ? nullptr : allowed(count * size) ? calloc_(count, size) : nullptr;
    }
    static void* watchRealloc(void* old, std::size_t size) { return allowed(size) ? realloc_(old, size) : nullptr; }

    static inline SDL_malloc_func malloc_ = nullptr;
    static inline SDL_calloc_func calloc_ = nullptr;
    static inline SDL_realloc_func realloc_ = nullptr;
    static inline SDL_free_func free_ = nullptr;
    static inline std::size_t limit_ = 0;
    static inline std::size_t largest_ = 0;
};

} // namespace kordevan::testing
