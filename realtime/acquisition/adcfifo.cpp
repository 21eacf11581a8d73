/*
 * Guards the deque with a mutex and keeps its length in an atomic beside it, so the count can be
 * read without the lock.
 */
#include "realtime/acquisition/adcfifo.h"

ADCFifo::ADCFifo() = default;

ADCFifo::~ADCFifo()
{
    Clear();
}

int ADCFifo::Push(std::unique_ptr<ADCData> block)
{
    const std::lock_guard<std::mutex> guard(m_lock);
    m_items.push_back(std::move(block));
    return ++m_count;
}

std::unique_ptr<ADCData> ADCFifo::Pop()
{
    // Only Pop and Clear lower the count, so with one consumer a block seen here is still there
    // once the lock is held.
    if (m_count <= 0)
        return nullptr;
    const std::lock_guard<std::mutex> guard(m_lock);
    std::unique_ptr<ADCData> block = std::move(m_items.front());
    m_items.pop_front();
    --m_count;
    return block;
}

void ADCFifo::Clear()
{
    const std::lock_guard<std::mutex> guard(m_lock);
    m_items.clear();
    m_count = 0;
}
