// The queue of acquired blocks between the thread that acquires and the user-interface thread that shows
// them: blocks go in at the end and come out oldest first; the queue owns a block until it is popped.
#pragma once

#include "realtime/acquisition/adcdata.h"

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>

class ADCFifo
{
public:
    ADCFifo();
    // Deletes the blocks still queued.
    virtual ~ADCFifo();
    ADCFifo(const ADCFifo&) = delete;
    ADCFifo& operator=(const ADCFifo&) = delete;

    // Any thread: queues the block; the number of blocks queued now.
    int Push(std::unique_ptr<ADCData> block);
    // The oldest block, null when the queue is empty (known without taking the lock). One thread takes
    // blocks out: the user-interface thread.
    std::unique_ptr<ADCData> Pop();
    // Deletes every queued block; only while no thread pushes.
    void Clear();
    int GetCount() const { return m_count; }

private:
    std::mutex m_lock;
    std::deque<std::unique_ptr<ADCData>> m_items;
    std::atomic<int> m_count{0};
};
