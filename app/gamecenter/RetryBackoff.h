#pragma once
// The waits between tries of something the store refused for a while (a turn set aside, a
// sign-in): kFirst seconds, doubling up to kCap. The store's usual outages (a server restarting,
// a long write's lock, a grant given back) end within seconds or minutes: 5 s catches a restart
// almost at once, and a minute is as long as a player waits, once the store is back, without
// wondering; a store down for an evening costs one cheap failed try a minute. The alerts that
// tell a player something waits say "at least once a minute": raising kCap breaks them.
//
// VORLIX_GC_RETRY_CAP=<seconds> lowers every wait to at most that (tests that watch many tries).
class RetryBackoff {
 public:
  static constexpr double kFirst = 5.0;
  static constexpr double kCap = 60.0;

  // The wait before the next try; each call doubles the one after it.
  double next();
  // Back to the first wait (the store answered).
  void reset() { wanted_ = kFirst; }

  // `wanted` lowered to VORLIX_GC_RETRY_CAP when that is set (read once).
  static double capped(double wanted);

 private:
  double wanted_ = kFirst;
};
