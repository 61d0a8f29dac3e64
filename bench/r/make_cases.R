# Writes bench/data/memory-cases-2000.csv: 2,000 random cases drawn from the
# population that the summary statistics of examples/memory.txt describe
# (multivariate normal with its means, SDs and correlations), scores
# rounded to one decimal. The batch benchmark (bench/case_batch_bench.cpp)
# and bench/r/limits.R both analyse this table.
#
#   Rscript bench/r/make_cases.R [output.csv]

args <- commandArgs(trailingOnly = TRUE)
out <- if (length(args) >= 1) args[1] else "bench/data/memory-cases-2000.csv"

means <- c(50, 45, 13.5, 48)
sds <- c(10, 16, 3, 9.5)
r <- matrix(c(1.000, -0.400, 0.350, 0.500,
              -0.400, 1.000, -0.200, 0.100,
              0.350, -0.200, 1.000, 0.450,
              0.500, 0.100, 0.450, 1.000), nrow = 4)
set.seed(20260110)
n <- 2000
z <- matrix(rnorm(n * 4), ncol = 4) %*% chol(r)
scores <- sweep(sweep(z, 2, sds, "*"), 2, means, "+")
table <- data.frame(id = sprintf("R%04d", seq_len(n)), round(scores, 1))
names(table) <- c("id", "Memory", "Age", "Education", "Vocabulary")
write.csv(table, out, row.names = FALSE, quote = FALSE)
