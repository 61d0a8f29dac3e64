# The four confidence limits of every case of a table, computed with R's
# non-central t (pt with ncp) and uniroot, the way a user without Vornex
# would: the time per case is the figure the batch benchmark is compared
# with. Not part of the tests; needs R (Debian's r-base-core).
#
#   Rscript bench/r/limits.R [summary.txt] [cases.csv] [results.csv] [tolerance]
#
# summary.txt is a saved summary-statistics file (examples/memory.txt);
# the limits are two-sided 95% limits. results.csv, when given, receives
# id, t, p, the percentage and the four limits for each case. The
# tolerance is uniroot's (default 1e-10, in the non-centrality).

args <- commandArgs(trailingOnly = TRUE)
summary_file <- if (length(args) >= 1) args[1] else "examples/memory.txt"
cases_file <- if (length(args) >= 2) args[2] else "bench/data/memory-cases-2000.csv"
results_file <- if (length(args) >= 3) args[3] else ""
tolerance <- if (length(args) >= 4) as.numeric(args[4]) else 1e-10

# The saved file: k, N, then name, mean, SD and case score of each of the
# k + 1 variables, then the lower triangle of the correlation matrix by rows.
lines <- readLines(summary_file)
k <- as.integer(lines[1])
n <- as.integer(lines[2])
v <- k + 1
means <- sds <- numeric(v)
for (i in seq_len(v)) {
  means[i] <- as.numeric(lines[2 + 4 * (i - 1) + 2])
  sds[i] <- as.numeric(lines[2 + 4 * (i - 1) + 3])
}
r <- matrix(0, v, v)
at <- 2 + 4 * v
for (i in seq_len(v)) for (j in seq_len(i)) {
  at <- at + 1
  r[i, j] <- r[j, i] <- as.numeric(lines[at])
}

# The regression, once.
rxx <- r[-1, -1, drop = FALSE]
rxx_inverse <- solve(rxx)
beta_star <- drop(rxx_inverse %*% r[-1, 1])
b <- sds[1] / sds[-1] * beta_star
a <- means[1] - sum(b * means[-1])
r_squared <- sum(r[-1, 1] * beta_star)
df <- n - k - 1
se <- sqrt((1 - r_squared) * sds[1]^2 * (n - 1) / df)

# The non-centrality at which the p-quantile of the non-central t equals
# t_star, from a bracket around the normal approximation.
noncentrality <- function(t_star, p) {
  spread <- sqrt(1 + t_star^2 / (2 * df))
  start <- t_star * (1 - 1 / (4 * df)) - qnorm(p) * spread
  uniroot(function(d) pt(t_star, df, ncp = d) - p,
          c(start - 2 * spread, start + 2 * spread),
          extendInt = "downX", tol = tolerance)$root
}

cases <- read.csv(cases_file)
scores <- as.matrix(cases[, -1])
count <- nrow(scores)
out <- matrix(0, count, 6)
times <- system.time({
  for (i in seq_len(count)) {
    x <- scores[i, -1]
    z <- (x - means[-1]) / sds[-1]
    c_value <- 1 / n + drop(t(z) %*% rxx_inverse %*% z) / (n - 1)
    discrepancy <- scores[i, 1] - (a + sum(b * x))
    t_value <- discrepancy / (se * sqrt(1 + c_value))
    t_negative <- (-abs(discrepancy) / se) / sqrt(c_value)
    t_signed <- (discrepancy / se) / sqrt(c_value)
    out[i, ] <- c(t_value, pt(-abs(t_value), df),
                  100 * pnorm(sqrt(c_value) * noncentrality(t_negative, 0.975)),
                  100 * pnorm(sqrt(c_value) * noncentrality(t_negative, 0.025)),
                  sqrt(c_value) * noncentrality(t_signed, 0.975),
                  sqrt(c_value) * noncentrality(t_signed, 0.025))
  }
})
cpu <- times[["user.self"]] + times[["sys.self"]]
cat(sprintf("%d cases: %.4f ms of CPU time per case (%.4f ms elapsed), uniroot tolerance %g\n",
            count, 1000 * cpu / count, 1000 * times[["elapsed"]] / count, tolerance))
if (results_file != "") {
  results <- data.frame(id = cases[, 1], t = out[, 1], p_one_tailed = out[, 2],
                        percentage_lower = out[, 3], percentage_upper = out[, 4],
                        zop_lower = out[, 5], zop_upper = out[, 6])
  write.csv(results, results_file, row.names = FALSE, quote = FALSE)
}
