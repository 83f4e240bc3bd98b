#pragma once

class QThreadPool;

// The threads that read fetched feeds and measure their titles away from the user-interface thread.
// They run at idle priority: a worker woken while the user-interface thread holds the only free core
// waits for another instead of taking that one, so no scroll step is late for it.
QThreadPool& workerThreads();
